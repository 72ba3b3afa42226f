// The network manager: the adapter address chosen from an interface list, its text, and
// the start-up line.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <regex>
#include <string>
#include <vector>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "common/kacshareddata.h"
#include "manager/kacmanagernetwork.h"
#include "support/tempdir.h"
#include "support/enginetree.h"

namespace
{
// An interface list built by hand, as getifaddrs would give it.
class InterfaceList
{
public:
    // Stores a link-layer entry whose hardware length is the given byte count; the bytes of
    // sll_addr past that count stay zero from the empty initialiser, which the short-address case
    // below relies on.
    void AddAdapter(const char *Name, std::vector<unsigned char> Address, bool Loopback = false)
    {
        sockaddr_ll Link = {};
        Link.sll_family = AF_PACKET;
        Link.sll_halen = static_cast<unsigned char>(Address.size());
        std::memcpy(Link.sll_addr, Address.data(), Address.size());
        Links.push_back(Link);
        // Append receives the address of the copy held in Links, not of the local Link, so
        // ifa_addr stays valid after this call returns.
        Append(Name, reinterpret_cast<sockaddr *>(&Links.back()), Loopback);
    }
    // An AF_INET entry with a zeroed address, for checking that the manager's lookup passes over
    // entries that are not link-layer ones.
    void AddInternetAddress(const char *Name)
    {
        sockaddr_in Internet = {};
        Internet.sin_family = AF_INET;
        Internets.push_back(Internet);
        Append(Name, reinterpret_cast<sockaddr *>(&Internets.back()), false);
    }
    // A null ifa_addr, as getifaddrs gives for an interface with no address.
    void AddWithoutAddress(const char *Name) { Append(Name, nullptr, false); }
    // An empty list gives null, which is how the "no interface at all" case reaches the manager.
    const ifaddrs *Head() const { return Entries.empty() ? nullptr : &Entries.front(); }

private:
    void Append(const char *Name, sockaddr *Address, bool Loopback)
    {
        ifaddrs Entry = {};
        Entry.ifa_name = const_cast<char *>(Name);
        Entry.ifa_addr = Address;
        // Loopback entries carry only IFF_LOOPBACK and others only IFF_UP, so the loopback flag is
        // the only thing that sets "lo" apart.
        Entry.ifa_flags = Loopback ? IFF_LOOPBACK : IFF_UP;
        Entries.push_back(Entry);
        // Each call relinks every entry to the next one; the newest entry keeps the null ifa_next
        // from its zero initialiser, which ends the list.
        for (size_t i = 0; i + 1 < Entries.size(); ++i)
            Entries[i].ifa_next = &Entries[i + 1];
    }
    // Deques keep their elements in place as they grow.
    std::deque<ifaddrs> Entries;
    // Links and Internets own the address structures that the entries point into, so they must
    // live as long as Entries.
    std::deque<sockaddr_ll> Links;
    std::deque<sockaddr_in> Internets;
};
}

// Each byte becomes two upper-case digits, so 0x05 gives "05" and 0x0c gives "0C", with hyphens
// between the six pairs.
TEST(KaCManagerNetwork, FormatsSixBytesAsUpperCaseHexPairs)
{
    struct Case
    {
        unsigned char Bytes[6];
        const char *Text;
    };
    const Case Cases[] = {
        {{0x00, 0x1a, 0x2b, 0x0c, 0xff, 0x05}, "00-1A-2B-0C-FF-05"},
        {{0xde, 0xad, 0xbe, 0xef, 0x00, 0x01}, "DE-AD-BE-EF-00-01"},
        {{0, 0, 0, 0, 0, 0}, "00-00-00-00-00-00"},
    };
    for (const Case &c : Cases)
        EXPECT_EQ(KaCManagerNetwork::FormatMACAddress(c.Bytes), c.Text);
}

// The expected address belongs to the last entry that is link-layer and not loopback; when there
// is none, the result is six zero pairs.
TEST(KaCManagerNetwork, TheLastAdapterOfTheListGivesTheAddress)
{
    struct Case
    {
        const char *Label;
        void (*Build)(InterfaceList &List);
        const char *Address;
    };
    const Case Cases[] = {
        {"no interface at all", [](InterfaceList &) {}, "00-00-00-00-00-00"},
        {"loopback only",
         [](InterfaceList &l) { l.AddAdapter("lo", {0, 0, 0, 0, 0, 0}, true); },
         "00-00-00-00-00-00"},
        {"one adapter",
         [](InterfaceList &l) {
             l.AddAdapter("lo", {0, 0, 0, 0, 0, 0}, true);
             l.AddAdapter("eth0", {0x02, 0x42, 0xac, 0x11, 0x00, 0x02});
         },
         "02-42-AC-11-00-02"},
        {"the last of several, other entries skipped",
         [](InterfaceList &l) {
             // wlan0 is the last adapter here, and the lo, AF_INET and address-less entries after
             // it must not replace it.
             l.AddAdapter("eth0", {1, 2, 3, 4, 5, 6});
             l.AddAdapter("wlan0", {0xa0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5});
             l.AddAdapter("lo", {0, 0, 0, 0, 0, 0}, true);
             l.AddInternetAddress("eth0");
             l.AddWithoutAddress("tun0");
         },
         "A0-B1-C2-D3-E4-F5"},
        {"a short hardware address still prints six bytes",
         [](InterfaceList &l) { l.AddAdapter("ipip0", {0x0a, 0x0b}); },
         "0A-0B-00-00-00-00"},
    };
    for (const Case &c : Cases)
    {
        InterfaceList List;
        c.Build(List);
        EXPECT_EQ(KaCManagerNetwork::MACAddressFromList(List.Head()), c.Address) << c.Label;
    }
}

// With 16 adapters, the last one has i = 15 and gives "0F"; the test expects one more adapter to
// give the zero address instead.
TEST(KaCManagerNetwork, MoreAdaptersThanTheListHoldsGiveNoAddress)
{
    for (const int Count : {16, 17})
    {
        InterfaceList List;
        for (int i = 0; i < Count; ++i)
            List.AddAdapter("eth", {0x10, 0, 0, 0, 0, static_cast<unsigned char>(i)});
        const std::string Expected = Count == 16 ? "10-00-00-00-00-0F" : "00-00-00-00-00-00";
        EXPECT_EQ(KaCManagerNetwork::MACAddressFromList(List.Head()), Expected) << Count;
    }
}

// The log is closed before the file is read so that its text has been written out; the log must
// hold the address line and nothing else.
TEST(KaCManagerNetwork, InitLogsTheAddressLineOnly)
{
    TempDir Folder;
    UseEngineGlobals();
    KaCManagerNetwork Network;
    Network.Init();
    SharedData->Log.close();
    EXPECT_EQ(Network.GetPriority(), 2);
    const std::string Log = Folder.Read("Kernel.log");
    EXPECT_TRUE(std::regex_match(Log, std::regex("MAC Address: ([0-9A-F]{2}-){5}[0-9A-F]{2}\n"))) << Log;
    EXPECT_EQ(Log, "MAC Address: " + Network.GetMACAddress() + "\n");
}

// A second call prints an error and returns the manager that already exists; after that manager is
// deleted, a new one can be created.
TEST(KaCManagerNetwork, SecondCreateSingletonReturnsTheSameManager)
{
    KaCManagerNetwork *First = KaCManagerNetwork::CreateSingleton();
    testing::internal::CaptureStdout();
    KaCManagerNetwork *Second = KaCManagerNetwork::CreateSingleton();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error singleton already created\n");
    EXPECT_EQ(First, Second);
    delete First;
    KaCManagerNetwork *Fresh = KaCManagerNetwork::CreateSingleton();
    EXPECT_NE(Fresh, nullptr);
    delete Fresh;
}
