// The networks --teachers-from admits, and loopback told from the rest.
#include "web/client_address.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientAddress, NetworksHoldTheirAddresses) {
    struct Case {
        std::string network, address;
        bool held;
    };
    for (const Case& c : std::vector<Case>{
             {"192.168.1.0/24", "192.168.1.77", true},
             {"192.168.1.0/24", "192.168.2.1", false},
             {"10.0.0.0/8", "10.255.1.2", true},
             {"192.168.1.5", "192.168.1.5", true},
             {"192.168.1.5", "192.168.1.6", false},
             {"192.168.1.0/25", "192.168.1.200", false},
             {"0.0.0.0/0", "8.8.8.8", true},
             {"0.0.0.0/0", "::1", false},
             {"fd00::/8", "fd12::1", true},
             {"fd00::/8", "fe80::1", false},
         }) {
        std::optional<Network> network = parse_network(c.network);
        ASSERT_TRUE(network) << c.network;
        EXPECT_EQ(network->holds(*parse_client_address(c.address)), c.held) << c.network << " " << c.address;
    }
    // Refused are prefixes longer than the address (33 of 32 bits, 129 of 128), a missing or
    // non-numeric prefix, and an address of three parts.
    for (const char* bad : {"", "192.168.1.0/33", "192.168.1/24", "schule", "::/129", "10.0.0.0/", "10.0.0.0/a"})
        EXPECT_FALSE(parse_network(bad)) << bad;
}

TEST(ClientAddress, LoopbackIsOnlyThisComputer) {
    for (const char* address : {"127.0.0.1", "127.0.0.2", "::1"})
        EXPECT_TRUE(is_loopback(*parse_client_address(address))) << address;
    for (const char* address : {"192.168.1.1", "::2", "::ffff:10.0.0.1", "fe80::1"})
        EXPECT_FALSE(is_loopback(*parse_client_address(address))) << address;
    // An IPv4 address mapped into IPv6 is written in its plain IPv4 form.
    EXPECT_EQ(address_text(*parse_client_address("::ffff:127.0.0.1")), "127.0.0.1");
}

}  // namespace
