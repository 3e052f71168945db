/*
 * Puts libmicrohttpd in front of one handler function: each complete request becomes an
 * HttpRequest, and the HttpReply it returns goes out with the security headers. The constructor
 * starts one Daemon per address, all sharing the handler, the clock, the pauses and the connection
 * counts. The library calls answer several times per request, and an Exchange carries the body and
 * a held reply from call to call. A delayed reply suspends its connection until a callback handed
 * to Pauses resumes it.
 */
#include "web/http_server.h"

#include <microhttpd.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>

namespace {

// Every answer, also a refusal, carries these.
const std::pair<const char*, const char*> kSecurityHeaders[] = {
    {"Content-Security-Policy",
     "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; form-action 'self'; "
     "frame-ancestors 'none'"},
    {"Referrer-Policy", "same-origin"},
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
};

// One request while its body arrives, and its answer while it is held back.
struct Exchange {
    std::string body;
    bool too_large = false;
    std::optional<HttpReply> held;
};

// The body is copied because the reply in answer is gone before the library has sent it.
// Destroying the response after queueing drops only this function's reference; the library keeps
// its own until the answer is out. A returned MHD_NO makes the library close the connection.
MHD_Result queue_reply(MHD_Connection* connection, const HttpReply& reply) {
    MHD_Response* response =
        MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.content_type.c_str());
    for (const auto& [name, value] : kSecurityHeaders) MHD_add_response_header(response, name, value);
    for (const auto& [name, value] : reply.headers) MHD_add_response_header(response, name.c_str(), value.c_str());
    MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    return queued;
}

// The connection must close because the announced body stays unread; its bytes would otherwise
// stand where the next request is expected.
HttpReply too_large_reply() {
    return {.status = 413,
            .body = "<!DOCTYPE html><html lang=\"de\"><title>Zu groß</title><p>Diese Anfrage ist zu groß.</p></html>",
            .content_type = "text/html; charset=utf-8",
            .headers = {{"Connection", "close"}},
            .delay = {}};
}

// Called once per query argument or cookie. A repeated key keeps the last value passed, and a key
// without a value, as in "?a", is stored with empty text.
MHD_Result collect(void* into, MHD_ValueKind, const char* key, const char* value) {
    (*static_cast<std::map<std::string, std::string>*>(into))[key] = value ? value : "";
    return MHD_YES;
}

// An absent header and an empty one look the same here; for Origin, answer does its own lookup to
// keep them apart.
std::string header(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? value : "";
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which url_decoded tests before it
// calculates.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The connections held back, so that a pause ending after the server has
// stopped touches none of them.
struct HttpServer::Suspended {
    std::mutex mutex;
    bool stopped = false;
    std::set<MHD_Connection*> connections;
};

struct HttpServer::Daemon {
    // These point into the HttpServer and at its constructor's arguments, so the pauses and counts
    // must outlive the server, and the server must not move.
    HttpHandler* handler;
    Pauses* pauses;
    ConnectionCounts* connections;
    SecondNow* now;
    bool tls;
    // Shared with each pending pause callback, so the mutex and the flag outlive this Daemon when
    // a pause ends late.
    std::shared_ptr<Suspended> suspended = std::make_shared<Suspended>();
    MHD_Daemon* daemon = nullptr;
    int socket = -1;

    static MHD_Result admit(void* self, const sockaddr* address, socklen_t) {
        auto* daemon = static_cast<Daemon*>(self);
        return daemon->connections->admit(client_address(address), (*daemon->now)()) ? MHD_YES : MHD_NO;
    }

    static void notify(void* self, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
        auto* daemon = static_cast<Daemon*>(self);
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        if (info == nullptr) return;
        ClientAddress address = client_address(info->client_addr);
        if (code == MHD_CONNECTION_NOTIFY_STARTED)
            daemon->connections->opened(address);
        else
            daemon->connections->closed(address);
    }

    // The library calls this when a request is over, however it ended; the Exchange made in answer
    // is freed only here.
    static void completed(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
        delete static_cast<Exchange*>(*context);
        *context = nullptr;
    }

    // A request without a body takes two calls, one that creates the Exchange and one that builds
    // the reply. Each body piece adds a call, and a held reply one more after the resume.
    static MHD_Result answer(void* self, MHD_Connection* connection, const char* url, const char* method, const char*,
                             const char* upload, size_t* upload_size, void** context) {
        auto* daemon = static_cast<Daemon*>(self);
        if (*context == nullptr) {
            *context = new Exchange;
            // A body announced above the cap is refused before it is read.
            const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
            // A length of 4096 passes, 4097 is refused. Text that is no number reads as 0, so the
            // count kept while the body arrives is still needed.
            if (length != nullptr && std::strtoull(length, nullptr, 10) > kBodyLimit)
                return queue_reply(connection, too_large_reply());
            return MHD_YES;
        }
        auto* exchange = static_cast<Exchange*>(*context);
        if (*upload_size > 0) {
            // With 4000 bytes collected, a piece of 96 still fits; one of 97 ends the connection
            // without an answer.
            if (exchange->body.size() + *upload_size > kBodyLimit) return MHD_NO;  // a chunked body past the cap
            // Setting the size to 0 afterwards tells the library that the whole piece was taken.
            exchange->body.append(upload, *upload_size);
            *upload_size = 0;
            return MHD_YES;
        }
        // Reached again after the pause: the handler has already run, and a second run would
        // repeat its effects.
        if (exchange->held) return queue_reply(connection, *exchange->held);

        HttpRequest request;
        request.method = method;
        request.path = url;
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collect, &request.query);
        MHD_get_connection_values(connection, MHD_COOKIE_KIND, collect, &request.cookies);
        request.host = header(connection, "Host");
        if (const char* origin = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Origin"))
            request.origin = origin;
        request.content_type = header(connection, "Content-Type");
        // Only the beginning is compared, so a trailing "; charset=UTF-8" does no harm. With
        // another type the form stays empty.
        if (request.content_type.rfind("application/x-www-form-urlencoded", 0) == 0)
            request.form = form_fields(exchange->body);
        if (const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
            request.client = client_address(info->client_addr);
        request.tls = daemon->tls;

        // Each address has its own thread, so with several addresses the handler can run in
        // parallel with itself.
        HttpReply reply = (*daemon->handler)(request);
        if (reply.delay.count() <= 0) return queue_reply(connection, reply);
        exchange->held = std::move(reply);
        {
            // The connection is suspended and listed before the pause is started, so even a
            // callback that fires at once finds it in the set.
            std::lock_guard lock(daemon->suspended->mutex);
            MHD_suspend_connection(connection);
            daemon->suspended->connections.insert(connection);
        }
        daemon->pauses->after(exchange->held->delay, [suspended = daemon->suspended, connection] {
            std::lock_guard lock(suspended->mutex);
            if (!suspended->stopped && suspended->connections.erase(connection) > 0) MHD_resume_connection(connection);
        });
        return MHD_YES;
    }
};

HttpServer::HttpServer(const HttpSettings& settings, HttpHandler handler, Pauses& pauses, ConnectionCounts& connections,
                       SecondNow now)
    : handler_(std::move(handler)), now_(std::move(now)) {
    for (const ListenAddress& address : settings.addresses) {
        // The unique_ptr keeps the Daemon at one address while daemons_ grows, since the library
        // holds on to that pointer for its callbacks.
        auto daemon =
            std::make_unique<Daemon>(Daemon{&handler_, &pauses, &connections, &now_, settings.tls.has_value()});
        daemon->socket = listen_on(address);
        unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
        if (settings.tls) flags |= MHD_USE_TLS;
        // The limit counts per daemon: 1500 with two addresses allows 3000 connections in all. For
        // the callbacks the middle slot holds the function and the last one its first argument.
        std::vector<MHD_OptionItem> options = {
            {MHD_OPTION_LISTEN_SOCKET, daemon->socket, nullptr},
            {MHD_OPTION_CONNECTION_TIMEOUT, settings.timeout_seconds, nullptr},
            {MHD_OPTION_CONNECTION_LIMIT, settings.total_connections, nullptr},
            {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Daemon::notify), daemon.get()},
            {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Daemon::completed), nullptr},
        };
        if (settings.tls) {
            options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(settings.tls->certificate.c_str())});
            options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(settings.tls->key.c_str())});
        }
        // Ends the array; the MHD_OPTION_END in the call below ends the argument list.
        options.push_back({MHD_OPTION_END, 0, nullptr});
        daemon->daemon = MHD_start_daemon(flags, 0, &Daemon::admit, daemon.get(), &Daemon::answer, daemon.get(),
                                          MHD_OPTION_ARRAY, options.data(), MHD_OPTION_END);
        if (daemon->daemon == nullptr) {
            ::close(daemon->socket);
            throw std::runtime_error(settings.tls ? address.text +
                                                        ": Der Server startet nicht. Passen Zertifikat und "
                                                        "Schlüssel zusammen?"
                                                  : address.text + ": Der Server startet nicht.");
        }
        daemons_.push_back(std::move(daemon));
    }
}

HttpServer::~HttpServer() {
    for (const std::unique_ptr<Daemon>& daemon : daemons_) {
        {
            // Taking the mutex waits for a callback that is just resuming a connection; later
            // callbacks see the flag and do nothing.
            std::lock_guard lock(daemon->suspended->mutex);
            daemon->suspended->stopped = true;
        }
        MHD_stop_daemon(daemon->daemon);
        ::close(daemon->socket);
    }
}

// "%41" becomes 4 * 16 + 1 = 65, the letter A. A percent sign without two hex digits after it, as
// in "100%" or "%zz", stays as it is.
std::string url_decoded(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
                   hex_value(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// "a=1&b&a=2" gives a the value 2 and b empty text. Splitting comes before decoding, so an encoded
// "%26" or "%3D" stays inside its value.
std::map<std::string, std::string> form_fields(const std::string& body) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        std::size_t equals = pair.find('=');
        if (!pair.empty())
            fields[url_decoded(pair.substr(0, equals))] =
                equals == std::string::npos ? "" : url_decoded(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}
