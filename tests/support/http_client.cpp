/*
 * Speaks HTTP/1.1 over one blocking IPv4 connection to this host, opened in the constructor and
 * used for every request of the object. request() composes the text, send_raw() writes it and
 * read_answer() parses what comes back. Two things carry over between requests: buffer_ holds
 * bytes received beyond the current answer, and cookies collects what the server set and goes out
 * with the next request. Failures do not throw on the socket side; they show as false or as an
 * answer whose status was not filled in.
 */
#include "support/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

// read_answer() stores names in lower case, so ask for them that way.
std::optional<std::string> HttpAnswer::header(const std::string& name) const {
    auto found = headers.find(name);
    if (found == headers.end()) return std::nullopt;
    return found->second;
}

// After a failed bind or connect fd_ is -1, and later sends and reads fail at once.
HttpClient::HttpClient(int port, const std::string& source, int timeout_ms) : port_(port), timeout_ms_(timeout_ms) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    // Without this, small pieces sent one after another could be held back until earlier ones are
    // acknowledged.
    int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (!source.empty()) {
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

HttpClient::~HttpClient() {
    if (fd_ >= 0) ::close(fd_);
}

bool HttpClient::send_raw(const std::string& bytes) {
    std::size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error instead of a signal that would end the test.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return fd_ >= 0;
}

HttpAnswer HttpClient::read_answer() {
    HttpAnswer answer;
    // Adds one chunk to buffer_; false on timeout, error or a closed connection. The timeout
    // starts anew for each chunk, so a slow answer may take longer in total.
    auto fill = [&]() {
        pollfd waiting{fd_, POLLIN, 0};
        if (fd_ < 0 || ::poll(&waiting, 1, timeout_ms_) <= 0) return false;
        char chunk[16384];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    };
    std::size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
        if (!fill()) return answer;
    std::string head = buffer_.substr(0, end);
    std::size_t first_line_end = head.find("\r\n");
    std::string status_line = head.substr(0, first_line_end);
    // "HTTP/1.1 200" has 12 characters, with the code at 9 to 11; a shorter line cannot hold one.
    if (status_line.size() < 12) return answer;
    std::size_t at = first_line_end;
    // `at` stands on the line break before a header, hence the + 2. After "HTTP/1.1 200 OK" it is
    // 15 and the first header starts at 17. The last header has no break after it and runs to the
    // end of head.
    while (at != std::string::npos && at < head.size()) {
        std::size_t next = head.find("\r\n", at + 2);
        std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            answer.headers.emplace(name, value);
        }
        at = next;
    }
    std::size_t length = std::stoul(answer.header("content-length").value_or("0"));
    // The 4 is the blank line's "\r\n\r\n". With end = 100 and length = 20, the body starts at 104
    // and 124 bytes are needed; anything beyond stays for the next answer.
    while (buffer_.size() < end + 4 + length)
        if (!fill()) return answer;
    answer.body = buffer_.substr(end + 4, length);
    buffer_.erase(0, end + 4 + length);
    // Set only once the body is complete, so an answer cut short may have headers but no status.
    answer.status = std::stoi(status_line.substr(9, 3));
    for (auto [it, last] = answer.headers.equal_range("set-cookie"); it != last; ++it) {
        // "sid=abc; Path=/" stores abc under sid. The attributes are dropped, and a later cookie
        // of the same name replaces the value.
        std::string pair = it->second.substr(0, it->second.find(';'));
        std::size_t equals = pair.find('=');
        if (equals != std::string::npos) cookies[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return answer;
}

HttpAnswer HttpClient::request(const std::string& method, const std::string& target, const std::string& body,
                               const std::map<std::string, std::string>& headers) {
    std::string bytes = method + " " + target + " HTTP/1.1\r\n";
    // A caller's own Host replaces this one, if spelled exactly so.
    if (!headers.count("Host")) bytes += "Host: 127.0.0.1:" + std::to_string(port_) + "\r\n";
    for (const auto& [name, value] : headers) bytes += name + ": " + value + "\r\n";
    if (!cookies.empty()) {
        bytes += "Cookie: ";
        bool first = true;
        for (const auto& [name, value] : cookies) {
            bytes += (first ? "" : "; ") + name + "=" + value;
            first = false;
        }
        bytes += "\r\n";
    }
    if (method == "POST") {
        if (!headers.count("Content-Type")) bytes += "Content-Type: application/x-www-form-urlencoded\r\n";
        // Sent for an empty body too, so the server knows where the request ends.
        bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    bytes += "\r\n" + body;
    if (!send_raw(bytes)) return {};
    return read_answer();
}

HttpAnswer HttpClient::get(const std::string& target, const std::map<std::string, std::string>& headers) {
    return request("GET", target, "", headers);
}

HttpAnswer HttpClient::post(const std::string& target, const std::string& form,
                            const std::map<std::string, std::string>& headers) {
    return request("POST", target, form, headers);
}

std::string field_value(const std::string& page, const std::string& name) {
    std::size_t at = page.find("name=\"" + name + "\" value=\"");
    if (at == std::string::npos) return "";
    // 15 is the fixed text around the name: 6 characters before it and 9 after. The page must have
    // value directly after name, and the result is the raw text, with entities not decoded.
    at += name.size() + 15;
    return page.substr(at, page.find('"', at) - at);
}

std::string form_encoded(const std::string& text) {
    std::string encoded;
    // Unsigned, so that bytes from 0x80 up give two hex digits: "ä" in UTF-8 becomes %C3%A4. A
    // space becomes %20.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return encoded;
}

int free_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so bind picks a free one and getsockname reads it back. The socket is
    // closed before returning so that the caller can bind the port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}
