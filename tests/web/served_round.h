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

// Resumes at once and keeps what it was asked to wait.
class RecordedPauses : public Pauses {
  public:
    void after(std::chrono::milliseconds wait, std::function<void()> resume) override {
        {
            std::lock_guard lock(mutex_);
            waits_.push_back(wait);
        }
        resume();
    }
    std::vector<std::chrono::milliseconds> waits() {
        std::lock_guard lock(mutex_);
        return waits_;
    }

  private:
    std::mutex mutex_;
    std::vector<std::chrono::milliseconds> waits_;
};

inline const DateTime kOpened{2027, 3, 8, 8, 0, 0};
inline const DateTime kMorning{2027, 3, 10, 10, 42, 7};
inline const DateTime kDeadline{2027, 3, 12, 18, 0, 0};

inline RoundStudent round_student(int number, const std::string& surname, const std::string& first_name,
                                  const std::string& class_label, int grade, Wishes at_opening = {}) {
    RoundStudent student;
    student.number = number;
    student.surname = pad_right(cp(surname), 20);
    student.first_name = pad_right(cp(first_name), 15);
    student.class_field = pad_right(cp(class_label), 5);
    student.grade = grade;
    student.at_opening = at_opening;
    return student;
}

inline RoundProject round_project(int number, const std::string& topic, const std::string& leader, int lowest,
                                  int highest, int minimum, int maximum) {
    return {.number = number,
            .topic = cp(topic),
            .leader = cp(leader),
            .lowest_grade = lowest,
            .highest_grade = highest,
            .minimum = minimum,
            .maximum = maximum};
}

// Three students in 7b and 9a; project 3 only for grades 9 and 10, project
// 5 reserved, project 6 closed (maximum 0), and a topic that is HTML.
inline Snapshot small_school(int port) {
    Snapshot snapshot;
    snapshot.data_path = cp("A:\\DATEN\\");
    snapshot.header_line = cp("Projektwoche 2027");
    snapshot.hint_line = cp("Frau Kaya im Raum 112");
    snapshot.address = "127.0.0.1:" + std::to_string(port);
    snapshot.opened = kOpened;
    snapshot.deadline = kDeadline;
    snapshot.project_count = 6;
    snapshot.reserved = {5};
    snapshot.closed = {6};
    snapshot.projects = {round_project(1, "Töpfern", "Frau Kaya", 5, 13, 2, 3),
                         round_project(2, "<script>alert(1)</script>", "Herr Ö & Co", 5, 13, 1, 20),
                         round_project(3, "Schach", "Herr Lasker", 9, 10, 1, 10),
                         round_project(4, "Theater", "Frau Weigel", 5, 13, 4, 12)};
    snapshot.students = {round_student(1, "Mustermann", "Max", "7b", 7),
                         round_student(2, "Musterfrau", "Erika", "7b", 7),
                         round_student(3, "Yilmaz", "Ali", "9a", 9, {1, 3, 4})};
    return snapshot;
}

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
