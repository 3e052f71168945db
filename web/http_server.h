#pragma once
// The HTTP side of the server on libmicrohttpd: one event-driven thread per
// listening address, so phones that keep their connections open or a pupil
// holding half-sent requests stall nobody. Request bodies are capped, every
// answer carries the security headers, and an answer may be held back for a
// while without holding up anyone else.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "web/client_address.h"
#include "web/connection_counts.h"
#include "web/listen_address.h"
#include "web/pauses.h"

inline constexpr std::size_t kBodyLimit = 4096;

struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::map<std::string, std::string> form;  // an url-encoded POST body
    std::map<std::string, std::string> cookies;
    std::string host;
    std::optional<std::string> origin;
    std::string content_type;
    ClientAddress client;
    bool tls = false;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string content_type = "text/html; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};  // held back this long before it is sent
};

struct TlsFiles {
    std::string certificate;  // PEM text
    std::string key;
};

struct HttpSettings {
    std::vector<ListenAddress> addresses;
    unsigned total_connections = 1500;
    unsigned timeout_seconds = 30;
    std::optional<TlsFiles> tls;
};

using HttpHandler = std::function<HttpReply(const HttpRequest&)>;
// The second now, for the minute counts of refused connections.
using SecondNow = std::function<std::int64_t()>;

class HttpServer {
  public:
    // Listens at once; throws std::runtime_error with a German line when an
    // address cannot be opened.
    HttpServer(const HttpSettings& settings, HttpHandler handler, Pauses& pauses, ConnectionCounts& connections,
               SecondNow now);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    struct Daemon;
    struct Suspended;

  private:
    HttpHandler handler_;
    SecondNow now_;
    std::vector<std::unique_ptr<Daemon>> daemons_;
};

// Decodes "%C3%BC" and "+" of a form or query value.
std::string url_decoded(const std::string& text);
std::map<std::string, std::string> form_fields(const std::string& body);
