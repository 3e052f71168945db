#pragma once
// The address a request came from, and the networks the teacher page admits.
#include <sys/socket.h>

#include <array>
#include <optional>
#include <string>

struct ClientAddress {
    // IPv4 as its IPv4-mapped IPv6 form, so one comparison serves both.
    std::array<unsigned char, 16> bytes{};
    bool operator==(const ClientAddress&) const = default;
    bool operator<(const ClientAddress& other) const { return bytes < other.bytes; }
};

ClientAddress client_address(const sockaddr* address);
// The numeric form ("127.0.0.2", "::1"); nullopt when it is none.
std::optional<ClientAddress> parse_client_address(const std::string& text);
std::string address_text(const ClientAddress& address);
bool is_loopback(const ClientAddress& address);

// "192.168.1.0/24", "fd00::/8", or one address alone.
struct Network {
    ClientAddress base;
    int prefix_bits = 128;
    bool holds(const ClientAddress& address) const;
};
std::optional<Network> parse_network(const std::string& text);
