#pragma once
// An address the server listens on: "192.168.1.10:8080" or "[fd00::5]:8080".
#include <sys/socket.h>

#include <optional>
#include <string>

struct ListenAddress {
    sockaddr_storage socket{};
    socklen_t length = 0;
    std::string text;  // as the slips print it
    int port() const;
    bool is_loopback() const;
    bool is_unspecified() const;  // 0.0.0.0 or ::, every interface
};

std::optional<ListenAddress> parse_listen_address(const std::string& text);
ListenAddress loopback_at(int port);

// A listening socket bound to the address; throws std::runtime_error with
// the German line that says why it cannot be.
int listen_on(const ListenAddress& address);
