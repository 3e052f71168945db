// The HTTP frame on a real port: the body cap, the per-address limit, the
// security headers on every answer, held-back answers, half-sent requests.
#include "web/http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "support/http_client.h"
#include "web/recorded_pauses.h"

namespace {

// Runs an HttpServer on a free loopback port with a clock that the test moves. The server is
// created last and, as the last member, destroyed first, so the pauses, the counts and the clock
// it uses outlive it. The clock callback holds this, so a Served must stay where it was built.
struct Served {
    explicit Served(HttpHandler handler, int per_address = 32) : port(free_port()), connections(per_address) {
        HttpSettings settings;
        settings.addresses = {loopback_at(port)};
        server = std::make_unique<HttpServer>(settings, std::move(handler), pauses, connections,
                                              [this] { return second.load(); });
    }
    int port;
    RecordedPauses pauses;
    ConnectionCounts connections;
    // Atomic because the server may read the time while the test changes it.
    std::atomic<std::int64_t> second{1000000};
    std::unique_ptr<HttpServer> server;
};

// Puts the parsed request into the body, so a test can see what reached the handler: a posted a=1
// comes back as "POST / a=1".
HttpReply echo(const HttpRequest& request) {
    std::string body = request.method + " " + request.path;
    for (const auto& [name, value] : request.form) body += " " + name + "=" + value;
    return {.status = 200, .body = body, .content_type = "text/plain", .headers = {}, .delay = {}};
}

TEST(HttpServer, EveryAnswerCarriesTheSecurityHeaders) {
    Served served(echo);
    HttpClient client(served.port);
    // The post is over the 4096-byte cap, so the headers are checked on a refusal as well as on a
    // normal answer.
    for (HttpAnswer answer : {client.get("/"), client.post("/", std::string(5000, 'a'))}) {
        SCOPED_TRACE(answer.status);
        EXPECT_EQ(answer.header("content-security-policy"),
                  "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; form-action 'self'; "
                  "frame-ancestors 'none'");
        EXPECT_EQ(answer.header("referrer-policy"), "same-origin");
        EXPECT_EQ(answer.header("cache-control"), "no-store");
        EXPECT_EQ(answer.header("x-content-type-options"), "nosniff");
    }
}

TEST(HttpServer, BodiesAreCappedAtFourKilobytes) {
    Served served(echo);
    struct Case {
        std::size_t size;
        int status;
    };
    // The 2 taken off is the length of "a=", which counts towards the body: 4094 + 2 = 4096 still
    // passes, 4095 + 2 = 4097 does not.
    for (Case c : {Case{4096 - 2, 200}, Case{4097 - 2, 413}, Case{100000, 413}}) {
        HttpClient client(served.port);
        HttpAnswer answer = client.post("/", "a=" + std::string(c.size, 'x'));
        EXPECT_EQ(answer.status, c.status) << c.size;
        if (c.status == 200) {
            EXPECT_EQ(answer.body, "POST / a=" + std::string(c.size, 'x'));
        }
    }
    // A chunked body that grows past the cap ends its connection.
    HttpClient chunked(served.port);
    std::string chunk = std::string(2000, 'x');
    char size[16];
    // A chunk states its length in hex, here 7d0 for 2000. Three chunks make 6000 bytes, so the
    // third one crosses the cap without any Content-Length having announced it.
    std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
    std::string bytes =
        "POST / HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Transfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 3; ++i) bytes += size + chunk + "\r\n";
    bytes += "0\r\n\r\n";
    chunked.send_raw(bytes);
    EXPECT_NE(chunked.read_answer().status, 200);
}

TEST(HttpServer, EachAddressHasItsLimitAndRefusalsAreCounted) {
    Served served(echo, 2);
    // Both clients stay in scope, so their connections still count against the limit of 2 when the
    // third one arrives.
    HttpClient first(served.port, "127.0.0.3"), second(served.port, "127.0.0.3");
    EXPECT_EQ(first.get("/").status, 200);
    EXPECT_EQ(second.get("/").status, 200);
    HttpClient third(served.port, "127.0.0.3", 2000);
    // Status 0 means that no HTTP answer came at all.
    EXPECT_EQ(third.get("/").status, 0);
    HttpClient elsewhere(served.port, "127.0.0.4");
    EXPECT_EQ(elsewhere.get("/").status, 200);
    EXPECT_EQ(served.connections.refused_in_last_hour(served.second), 1);
    // Moving the clock by exactly 3600 seconds is enough for the refusal to drop out of the count.
    served.second += 3600;
    EXPECT_EQ(served.connections.refused_in_last_hour(served.second), 0);
}

// RecordedPauses resumes at once, so the test checks the requested 2000 ms without spending them.
TEST(HttpServer, AHeldBackAnswerComesAfterItsPause) {
    Served served([](const HttpRequest& request) {
        HttpReply reply = echo(request);
        reply.delay = std::chrono::milliseconds(2000);
        return reply;
    });
    HttpClient client(served.port);
    HttpAnswer answer = client.get("/langsam");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "GET /langsam");
    ASSERT_EQ(served.pauses.waits().size(), 1u);
    EXPECT_EQ(served.pauses.waits()[0], std::chrono::milliseconds(2000));
}

// Each client promises 100 bytes and sends 2, which leaves its request open. The 50 connections
// stay below the limit of 100, so they really are held rather than refused, and the vector keeps
// them alive while the student asks.
TEST(HttpServer, HalfSentRequestsStallNobody) {
    Served served(echo, 100);
    std::vector<std::unique_ptr<HttpClient>> stalled;
    for (int i = 0; i < 50; ++i) {
        stalled.push_back(std::make_unique<HttpClient>(served.port, "127.0.0.5"));
        stalled.back()->send_raw("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nab");
    }
    HttpClient student(served.port, "127.0.0.6", 1000);
    EXPECT_EQ(student.get("/").status, 200);
}

TEST(HttpServer, FormFieldsAreDecoded) {
    struct Case {
        std::string body;
        std::map<std::string, std::string> fields;
    };
    // Fields are split before they are decoded, so %26 becomes an & inside the value. A plus sign
    // becomes a blank, a broken escape such as %zz stays as it is, and a name without = gets an
    // empty value.
    for (const Case& c : std::vector<Case>{
             {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
             {"code=yh6y-6crp&x=%C3%BC+%26", {{"code", "yh6y-6crp"}, {"x", "\xC3\xBC &"}}},
             {"a=%zz&b", {{"a", "%zz"}, {"b", ""}}},
             {"", {}},
         })
        EXPECT_EQ(form_fields(c.body), c.fields) << c.body;
}

}  // namespace
