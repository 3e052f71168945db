/*
 * Turns the text of an address into a socket address and opens a listening socket on it.
 * parse_listen_address accepts numeric addresses only, so no name is ever looked up, and fills in
 * the family that the other functions go by. listen_on turns system errors into German messages.
 */
#include "web/listen_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

int ListenAddress::port() const {
    if (socket.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(socket).sin_port);
    return ntohs(reinterpret_cast<const sockaddr_in6&>(socket).sin6_port);
}

bool ListenAddress::is_loopback() const {
    if (socket.ss_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in&>(socket).sin_addr.s_addr) >> 24) == 127;
    return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6&>(socket).sin6_addr);
}

// Zero reads the same in either byte order, so no conversion is needed.
bool ListenAddress::is_unspecified() const {
    if (socket.ss_family == AF_INET) return reinterpret_cast<const sockaddr_in&>(socket).sin_addr.s_addr == 0;
    return IN6_IS_ADDR_UNSPECIFIED(&reinterpret_cast<const sockaddr_in6&>(socket).sin6_addr);
}

// The last colon splits off the port. An IPv6 address without brackets fails: "fd00::5" splits
// into "fd00:" and port 5, and "fd00:" is no IPv4 address.
std::optional<ListenAddress> parse_listen_address(const std::string& text) {
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon + 1 == text.size()) return std::nullopt;
    std::string host = text.substr(0, colon);
    std::string digits = text.substr(colon + 1);
    // At most five digits, and at least one by the check above, so std::stoi can neither overflow
    // nor throw.
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int port = std::stoi(digits);
    if (port < 1 || port > 65535) return std::nullopt;
    ListenAddress address;
    address.text = text;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        auto& ipv6 = reinterpret_cast<sockaddr_in6&>(address.socket);
        if (inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &ipv6.sin6_addr) != 1) return std::nullopt;
        ipv6.sin6_family = AF_INET6;
        ipv6.sin6_port = htons(static_cast<std::uint16_t>(port));
        address.length = sizeof ipv6;
        return address;
    }
    auto& ipv4 = reinterpret_cast<sockaddr_in&>(address.socket);
    if (inet_pton(AF_INET, host.c_str(), &ipv4.sin_addr) != 1) return std::nullopt;
    ipv4.sin_family = AF_INET;
    ipv4.sin_port = htons(static_cast<std::uint16_t>(port));
    address.length = sizeof ipv4;
    return address;
}

// The port must be 1 to 65535; for others the parser returns nothing to dereference.
ListenAddress loopback_at(int port) {
    return *parse_listen_address("127.0.0.1:" + std::to_string(port));
}

// The caller owns the returned descriptor and has to close it.
int listen_on(const ListenAddress& address) {
    int fd = ::socket(address.socket.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("Für " + address.text + " gibt es keinen Socket: " + std::strerror(errno));
    int on = 1;
    // A restart right after the end finds the port free again.
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (address.socket.ss_family == AF_INET6) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address.socket), address.length) != 0 || ::listen(fd, 511) != 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        ::close(fd);
        switch (error) {
            case EADDRINUSE:
                throw std::runtime_error(address.text + " ist schon belegt. Läuft selvatrix-web schon?");
            case EADDRNOTAVAIL:
                throw std::runtime_error(address.text +
                                         " gehört zu keiner Netzwerkkarte dieses Rechners. Bitte die Runde mit "
                                         "der Adresse dieses Rechners öffnen.");
            case EACCES:
                throw std::runtime_error(address.text + ": Ports unter 1024 darf nur root öffnen.");
            default:
                throw std::runtime_error(address.text + " lässt sich nicht öffnen: " + std::strerror(error));
        }
    }
    return fd;
}
