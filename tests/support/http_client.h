#pragma once
// A small HTTP/1.1 client for the server's tests and benchmarks: one
// connection, optionally from a chosen loopback source address, requests
// written byte for byte, answers read whole. Every wait is bounded.
#include <map>
#include <optional>
#include <string>

struct HttpAnswer {
    int status = 0;
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::optional<std::string> header(const std::string& name) const;
};

class HttpClient {
  public:
    // Connects to 127.0.0.1:port, from `source` when given ("127.0.0.7").
    explicit HttpClient(int port, const std::string& source = "", int timeout_ms = 10000);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    // Sends bytes as they are (a half request, a forged one).
    bool send_raw(const std::string& bytes);
    // The next whole answer; status 0 when the connection closed or timed out.
    HttpAnswer read_answer();

    // A request with the cookies collected so far; Set-Cookie is taken in.
    HttpAnswer get(const std::string& target, const std::map<std::string, std::string>& headers = {});
    HttpAnswer post(const std::string& target, const std::string& form,
                    const std::map<std::string, std::string>& headers = {});
    std::map<std::string, std::string> cookies;
    int port() const { return port_; }

  private:
    HttpAnswer request(const std::string& method, const std::string& target, const std::string& body,
                       const std::map<std::string, std::string>& headers);
    int fd_ = -1;
    int port_;
    int timeout_ms_;
    std::string buffer_;
};

// The value of a form field in a page: <input ... name="NAME" value="...">.
std::string field_value(const std::string& page, const std::string& name);
// A form value encoded for a POST body.
std::string form_encoded(const std::string& text);
// A free TCP port on 127.0.0.1 now.
int free_port();
