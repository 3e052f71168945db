/*
 * Brings every address into one sixteen-byte form, so that comparing, ordering and network
 * matching need no case for the address family. Socket addresses and typed text both end in that
 * form, and IPv4 gets the mapped prefix on the way. Only printing, the loopback test and the
 * reading of a prefix length look at whether the address is mapped.
 */
#include "web/client_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace {

constexpr std::array<unsigned char, 12> kMappedPrefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

bool is_mapped(const ClientAddress& address) {
    return std::memcmp(address.bytes.data(), kMappedPrefix.data(), kMappedPrefix.size()) == 0;
}

ClientAddress mapped(const in_addr& ipv4) {
    ClientAddress address;
    std::memcpy(address.bytes.data(), kMappedPrefix.data(), kMappedPrefix.size());
    // The four bytes are already in network order, so they are copied without swapping.
    std::memcpy(address.bytes.data() + 12, &ipv4, 4);
    return address;
}

}  // namespace

ClientAddress client_address(const sockaddr* address) {
    ClientAddress client;
    // A null pointer, like a family other than the two below, yields sixteen zero bytes.
    if (address == nullptr) return client;
    if (address->sa_family == AF_INET) return mapped(reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
    if (address->sa_family == AF_INET6)
        std::memcpy(client.bytes.data(), &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, 16);
    return client;
}

std::optional<ClientAddress> parse_client_address(const std::string& text) {
    in_addr ipv4{};
    if (inet_pton(AF_INET, text.c_str(), &ipv4) == 1) return mapped(ipv4);
    ClientAddress address;
    if (inet_pton(AF_INET6, text.c_str(), address.bytes.data()) == 1) return address;
    return std::nullopt;
}

std::string address_text(const ClientAddress& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (is_mapped(address))
        inet_ntop(AF_INET, address.bytes.data() + 12, text, sizeof text);
    else
        inet_ntop(AF_INET6, address.bytes.data(), text, sizeof text);
    return text;
}

bool is_loopback(const ClientAddress& address) {
    if (is_mapped(address)) return address.bytes[12] == 127;
    static const ClientAddress ipv6_loopback = *parse_client_address("::1");
    return address == ipv6_loopback;
}

bool Network::holds(const ClientAddress& address) const {
    int bits = prefix_bits;
    for (std::size_t i = 0; i < 16 && bits > 0; ++i, bits -= 8) {
        // Whole bytes compare under 0xff, the last partial one under its upper bits. A /20 of IPv4
        // is stored as 116: fourteen full bytes, then mask 0xf0 on the fifteenth, and the
        // sixteenth is not looked at. Masking both sides means the base may have host bits set.
        unsigned mask = bits >= 8 ? 0xffu : (0xffu << (8 - bits)) & 0xffu;
        if ((address.bytes[i] & mask) != (base.bytes[i] & mask)) return false;
    }
    return true;
}

std::optional<Network> parse_network(const std::string& text) {
    std::size_t slash = text.find('/');
    std::optional<ClientAddress> base = parse_client_address(text.substr(0, slash));
    if (!base) return std::nullopt;
    bool ipv4 = is_mapped(*base);
    int bits = ipv4 ? 32 : 128;
    if (slash != std::string::npos) {
        std::string digits = text.substr(slash + 1);
        // At most three plain digits pass, so stoi can neither throw nor return a negative number.
        if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        bits = std::stoi(digits);
        if (bits > (ipv4 ? 32 : 128)) return std::nullopt;
    }
    // The mapped prefix takes 96 bits, so an IPv4 /24 becomes 120.
    return Network{*base, ipv4 ? bits + 96 : bits};
}
