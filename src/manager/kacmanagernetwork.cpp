/*
 * Lists the machine's network interfaces with getifaddrs, takes the last link-level entry that is
 * not loopback, and formats the first six bytes of its hardware address as text for the start-up
 * log. GetMACAddress owns the list and frees it; MACAddressFromList picks the adapter;
 * FormatMACAddress turns the bytes into text.
 */
#include "manager/kacmanagernetwork.h"

#include <cstdio>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"

namespace
{
const char *const NoAddress = "00-00-00-00-00-00";
// The adapter list was read into a fixed buffer of 10240 bytes holding one 640-byte
// record per adapter: a machine with more adapters than fit gets no address.
const size_t AdapterBufferSize = 10240;
const size_t AdapterRecordSize = 640;

bool IsAdapter(const ifaddrs *Entry)
{
    return Entry->ifa_addr != nullptr && Entry->ifa_addr->sa_family == AF_PACKET &&
           (Entry->ifa_flags & IFF_LOOPBACK) == 0;
}
}

KaCManagerNetwork *KaCManagerNetwork::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerNetwork>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerNetwork* KaCManagerNetwork::CreateSingleton(void)")
}

KaCManagerNetwork::KaCManagerNetwork()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerNetwork"))
KA_GUARD_END("KaCManagerNetwork::KaCManagerNetwork(void)")

void KaCManagerNetwork::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    SharedData->Log << "MAC Address: " << GetMACAddress() << std::endl;
    KA_GUARD_END("void KaCManagerNetwork::Init(void)")
}

void KaCManagerNetwork::CheckMessage(void)
{
}

std::string KaCManagerNetwork::GetMACAddress(void)
{
    ifaddrs *List = nullptr;
    // On failure no list was allocated, so it returns without freeing.
    if (getifaddrs(&List) != 0)
        return NoAddress;
    std::string Address;
    try
    {
        Address = MACAddressFromList(List);
    }
    catch (...)
    {
        Address = NoAddress;
    }
    // Freed after the catch, so the list is released even when the choice throws.
    freeifaddrs(List);
    return Address;
}

std::string KaCManagerNetwork::MACAddressFromList(const ifaddrs *List)
{
    const sockaddr_ll *Last = nullptr;
    size_t Used = 0;
    // Each adapter adds 640 bytes against 10240: 16 adapters fit, and a 17th makes Used 10880, so
    // the result is no address.
    for (const ifaddrs *Entry = List; Entry != nullptr; Entry = Entry->ifa_next)
    {
        if (!IsAdapter(Entry))
            continue;
        Used += AdapterRecordSize;
        if (Used > AdapterBufferSize)
            return NoAddress;
        // Overwritten on every adapter, so the last in list order wins.
        Last = reinterpret_cast<const sockaddr_ll *>(Entry->ifa_addr);
    }
    // The reported address length is not consulted: sll_addr always holds eight bytes.
    return Last ? FormatMACAddress(Last->sll_addr) : NoAddress;
}

std::string KaCManagerNetwork::FormatMACAddress(const unsigned char *Address)
{
    // 18 bytes: twelve hex digits, five dashes and the terminator.
    char Text[18];
    std::snprintf(Text, sizeof(Text), "%02X-%02X-%02X-%02X-%02X-%02X", Address[0], Address[1], Address[2],
                  Address[3], Address[4], Address[5]);
    return Text;
}
