#pragma once
// A small school's wish round made by the round library in a temporary drive
// root, served on a free 127.0.0.1 port by the real site, with a clock the
// test sets and a recorder in place of the wrong-code delay.
#include <memory>
#include <mutex>
#include <regex>
#include <string>

#include "round/round.h"
#include "round/round_folder.h"
#include "support/harness.h"
#include "support/http_client.h"
#include "web/http_server.h"
#include "web/recorded_pauses.h"
#include "web/small_school.h"
#include "web/wish_site.h"

// A clock the test moves while the server's threads read it.
class MovableClock : public Clock {
  public:
    explicit MovableClock(DateTime at) : at_(at) {}
    DateTime now() override {
        std::lock_guard lock(mutex_);
        return at_;
    }
    std::uint32_t ticks() override { return 12345; }
    void set(DateTime at) {
        std::lock_guard lock(mutex_);
        at_ = at;
    }

  private:
    std::mutex mutex_;
    DateTime at_;
};

struct ServedRound {
    explicit ServedRound(const SiteSettings& extra = {}) : port(free_port()), clock(kMorning), connections(32) {
        opened = create_round(root.path(), small_school(port));
        start(extra);
    }
    // A new server on the round as the disk has it, as after a restart.
    void start(const SiteSettings& extra = {}) {
        server.reset();
        site.reset();
        round.reset();
        round = std::make_unique<Round>(Round::load(root.path(), LogRepair::CutTornTail));
        SiteSettings settings = extra;
        settings.root = root.path();
        site = std::make_unique<WishSite>(*round, settings, clock, faults, connections);
        HttpSettings http;
        http.addresses = {loopback_at(port)};
        server = std::make_unique<HttpServer>(
            http, [this](const HttpRequest& request) { return site->answer(request); }, pauses, connections,
            [this] { return site->second_now(); });
    }
    std::string code_of(int student) const {
        for (const auto& [number, code] : opened.codes)
            if (number == student) return code;
        return "";
    }
    std::string log() const { return read_round_file(round_folder(root.path()), "PROTOKOLL.TXT"); }

    TempRoot root;
    int port;
    MovableClock clock;
    FaultSwitch faults;
    RecordedPauses pauses;
    ConnectionCounts connections;
    OpenedRound opened;
    std::unique_ptr<Round> round;
    std::unique_ptr<WishSite> site;
    std::unique_ptr<HttpServer> server;
};

// A phone's browser: its cookies and the form token of the last page.
struct Phone {
    explicit Phone(int port, const std::string& source = "") : client(port, source) {}
    HttpAnswer get(const std::string& target) { return remember(client.get(target)); }
    HttpAnswer post(const std::string& target, const std::string& form,
                    std::map<std::string, std::string> headers = {}) {
        std::string body = "token=" + token + (form.empty() ? "" : "&" + form);
        return remember(client.post(target, body, headers));
    }
    // Code, confirmation: the wish form is next.
    void log_in(const std::string& code) {
        get("/");
        post("/anmelden", "code=" + form_encoded(code));
        get("/");
        post("/bestaetigen", "antwort=ja");
    }
    HttpAnswer remember(HttpAnswer answer) {
        std::string field = field_value(answer.body, "token");
        if (!field.empty()) token = field;
        return answer;
    }
    HttpClient client;
    std::string token;
};

// The page's text without tags, blanks collapsed, for reading as a person does.
inline std::string page_text(const std::string& html) {
    std::string text = std::regex_replace(html, std::regex("<style>[^<]*</style>"), " ");
    text = std::regex_replace(text, std::regex("<[^>]*>"), " ");
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    return text;
}
