// selvatrix-web under load, on 127.0.0.1 with the limits as they ship (32
// connections per address): 1,000 students' whole flow (code, confirm,
// form, save, receipt) from 100 concurrent clients on source addresses
// 127.0.0.2 and up, then a fresh student's first page while 500 idle
// keep-alive connections and 200 half-sent requests are open. Prints the
// figures; ends with 1 on an error, a lost wish or a page slower than 100 ms.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "round/round.h"
#include "round/round_folder.h"
#include "support/http_client.h"
#include "web/http_server.h"
#include "web/pauses.h"
#include "web/small_school.h"
#include "web/wish_site.h"

namespace fs = std::filesystem;
using Clock_ = std::chrono::steady_clock;

namespace {

constexpr int kStudents = 1000;
constexpr int kClients = 100;

double milliseconds(Clock_::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Sorts a copy, so the caller's order stays, and takes the value at index share * size, cut to a
// whole number: of 20 values, share 0.5 picks index 10, the eleventh smallest. A share of 1 would
// point one past the end; the min holds it at the last value.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

// A student's whole flow on one keep-alive connection; false on any error.
bool whole_flow(HttpClient& client, const std::string& code, const Wishes& wishes, std::vector<double>& times) {
    // Carried from each page into the next post. The request lambdas capture it by reference and
    // build their body only when timed runs them, so they send the token of the answer before; an
    // answer without the field leaves it as it was.
    std::string token;
    // Notes the time whatever the status. The && chain below ends at the first unexpected status,
    // so a failed flow adds fewer than seven times.
    auto timed = [&](auto request, int status) {
        auto start = Clock_::now();
        HttpAnswer answer = request();
        times.push_back(milliseconds(Clock_::now() - start));
        std::string field = field_value(answer.body, "token");
        if (!field.empty()) token = field;
        return answer.status == status;
    };
    // One client serves many students in turn; without this the cookies of the student before
    // would go along.
    client.cookies.clear();
    return timed([&] { return client.get("/"); }, 200) &&
           timed([&] { return client.post("/anmelden", "token=" + token + "&code=" + code); }, 303) &&
           timed([&] { return client.get("/"); }, 200) &&
           timed([&] { return client.post("/bestaetigen", "token=" + token + "&antwort=ja"); }, 303) &&
           timed([&] { return client.get("/"); }, 200) &&
           timed(
               [&] {
                   return client.post("/speichern", "token=" + token + "&wunsch1=" + std::to_string(wishes.first) +
                                                        "&wunsch2=" + std::to_string(wishes.second) +
                                                        "&wunsch3=" + std::to_string(wishes.third));
               },
               303) &&
           timed([&] { return client.get("/quittung"); }, 200);
}

}  // namespace

int main() {
    // Server and clients share this process, so each open connection takes two descriptors: the
    // 700 of the second part alone need 1,400. The soft limit may not exceed the hard one, hence
    // the min.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 8192);
    setrlimit(RLIMIT_NOFILE, &limit);

    fs::path root = fs::temp_directory_path() / ("selvatrix-web-bench-" + std::to_string(::getpid()));
    fs::create_directories(root);
    int port = free_port();
    Snapshot school = small_school(port);
    // The site runs on the system clock, so the deadline must lie well ahead for the wishes to
    // count as in time.
    school.deadline = {2099, 12, 31, 18, 0, 0};
    school.students.clear();
    for (int number = 1; number <= kStudents; ++number)
        school.students.push_back(round_student(number, "Schüler" + std::to_string(number), "Kim",
                                                std::to_string(5 + number % 6) + "a", 5 + number % 6));
    OpenedRound opened = create_round(root, school);

    Round round = Round::load(root, LogRepair::CutTornTail);
    SystemClock clock;
    FaultSwitch faults;
    TimedPauses pauses;
    ConnectionCounts connections(32);
    WishSite site(round, {root, {}}, clock, faults, connections);
    HttpSettings settings;
    settings.addresses = {loopback_at(port)};
    // Held by pointer so that it can be ended before the folder is removed. The handlers refer to
    // site, which is declared earlier and so outlives the server.
    auto server = std::make_unique<HttpServer>(
        settings, [&](const HttpRequest& request) { return site.answer(request); }, pauses, connections,
        [&] { return site.second_now(); });

    // 1. The whole flow.
    std::mutex mutex;
    // times and acknowledged are shared by the client threads and written only under the mutex;
    // errors and next are atomic instead.
    std::vector<double> times;
    std::map<int, Wishes> acknowledged;
    std::atomic<int> errors{0}, next{0};
    auto started = Clock_::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            HttpClient client(port, "127.0.0." + std::to_string(2 + c));
            // Gathered without a lock and merged once at the end, so that the clients don't wait
            // for each other between requests.
            std::vector<double> own;
            // next++ hands each index to one thread only; every thread stops at its first index of
            // 1,000 or more.
            for (int i = next++; i < kStudents; i = next++) {
                auto [number, code] = opened.codes[static_cast<std::size_t>(i)];
                // Odd numbers wish 2, 1, 4 and even ones 1, 2, 4, so the three always differ and a
                // mix-up between neighbouring students shows as a lost wish.
                Wishes wishes{1 + number % 2, 2 - number % 2, 4};
                // A failed student is not tried again, and one drawn while the connection is down
                // counts as an error without a request.
                if (!client.connected() || !whole_flow(client, code, wishes, own)) {
                    ++errors;
                    continue;
                }
                std::lock_guard lock(mutex);
                acknowledged[number] = wishes;
            }
            std::lock_guard lock(mutex);
            times.insert(times.end(), own.begin(), own.end());
        });
    for (std::thread& client : clients) client.join();
    double seconds = std::chrono::duration<double>(Clock_::now() - started).count();

    // Every acknowledged wish is what a close takes, read from the disk.
    Round reread = Round::load(root, LogRepair::None);
    int lost = 0;
    std::map<int, LoggedWish> taken;
    for (const auto& [number, wish] : reread.wishes_in_time()) taken[number] = wish;
    // Lost means missing on the disk or stored with other wishes. count comes first, so the []
    // after it never adds an entry.
    for (const auto& [number, wishes] : acknowledged)
        if (!taken.count(number) || !(taken[number].wishes == wishes)) ++lost;
    std::printf(
        "whole flow: %d students from %d clients (127.0.0.2 to 127.0.0.%d), %zu requests in %.2f s "
        "(%.0f students/s); errors %d, acknowledged %zu, lost %d; per request p50 %.2f ms, p99 %.2f ms\n",
        kStudents, kClients, kClients + 1, times.size(), seconds, kStudents / seconds, errors.load(),
        acknowledged.size(), lost, percentile(times, 0.5), percentile(times, 0.99));

    // 2. A fresh student beside idle and half-sent connections.
    std::vector<std::unique_ptr<HttpClient>> idle, stalled;
    for (int i = 0; i < 500; ++i) {
        idle.push_back(std::make_unique<HttpClient>(port, "127.0.1." + std::to_string(2 + i / 20)));
        idle.back()->get("/");  // a page, then the connection stays open
    }
    for (int i = 0; i < 200; ++i) {
        stalled.push_back(std::make_unique<HttpClient>(port, "127.0.2." + std::to_string(2 + i / 20)));
        // Announces a body of 200 bytes but sends only the six of "token=", so the request stays
        // incomplete.
        stalled.back()->send_raw("POST /anmelden HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 200\r\n\r\ntoken=");
    }
    // Counted once the half-sent requests are open too; a single dropped idle connection makes the
    // run end with 1.
    int open_idle =
        static_cast<int>(std::count_if(idle.begin(), idle.end(), [](const auto& c) { return c->connected(); }));
    std::vector<double> fresh;
    for (int i = 0; i < 20; ++i) {
        // Started before the client is made, so connecting counts as well. A page without status
        // 200 is entered as 1e9 ms, which breaks the 100 ms limit.
        auto start = Clock_::now();
        HttpClient student(port, "127.0.3." + std::to_string(2 + i));
        HttpAnswer page = student.get("/");
        fresh.push_back(page.status == 200 ? milliseconds(Clock_::now() - start) : 1e9);
    }
    double worst = *std::max_element(fresh.begin(), fresh.end());
    std::printf(
        "fresh student beside %d idle keep-alive and %zu half-sent connections: first page p50 %.2f ms, "
        "worst of %zu %.2f ms (limit 100 ms)\n",
        open_idle, stalled.size(), percentile(fresh, 0.5), fresh.size(), worst);

    // Clients go first, then the server, and only then the folder that its round was loaded from.
    idle.clear();
    stalled.clear();
    server.reset();
    fs::remove_all(root);
    bool good = errors == 0 && lost == 0 && acknowledged.size() == kStudents && worst < 100 && open_idle == 500;
    return good ? 0 : 1;
}
