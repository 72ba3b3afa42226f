// The network manager (slot MANAGER_NETWORK): logs the hardware address of the machine's
// network adapter at start-up. It opens no connection, listens to no message group, and
// its per-frame CheckMessage does nothing.
#ifndef KACMANAGERNETWORK_H
#define KACMANAGERNETWORK_H

#include <string>

#include "manager/kacmanager.h"

struct ifaddrs;

class KaCManagerNetwork : public KaCManager
{
public:
    // A later call says so on standard output and returns the manager made first.
    static KaCManagerNetwork *CreateSingleton(void);

    KaCManagerNetwork();

    void Init() override;

    void CheckMessage(void);
    // The address of the last adapter, "00-00-00-00-00-00" on any failure.
    std::string GetMACAddress(void);

    // The same choice made on a given interface list: its link-level (AF_PACKET)
    // entries other than loopback are the adapters.
    static std::string MACAddressFromList(const ifaddrs *List);
    // Six bytes as "%02X-%02X-%02X-%02X-%02X-%02X".
    static std::string FormatMACAddress(const unsigned char *Address);
};

#endif
