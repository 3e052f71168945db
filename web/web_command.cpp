#include "web/web_command.h"

#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "command_help/german_help.h"
#include "files/drives.h"
#include "round/round.h"
#include "round/round_folder.h"
#include "web/http_server.h"
#include "web/pauses.h"
#include "web/wish_site.h"

namespace {

constexpr int kRefused = 1;
constexpr int kUsage = 2;

struct Choices {
    int per_address = 32;
    std::string teachers_from;
    std::vector<std::string> tls;
};

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string file_text(const std::string& path, const char* what) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file || text.str().empty()) throw Refusal(std::string(what) + " " + path + " lässt sich nicht lesen.");
    return text.str();
}

// Enough descriptors for every connection the server admits.
void raise_file_limit(unsigned connections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    rlim_t wanted = connections + 64;
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = std::min<rlim_t>(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

int serve(const Choices& choices, const std::optional<Network>& teachers_from) {
    std::optional<TlsFiles> tls;
    if (!choices.tls.empty())
        tls = TlsFiles{file_text(choices.tls[0], "Das Zertifikat"), file_text(choices.tls[1], "Der Schlüssel")};
    std::filesystem::path root = Drives::default_root();
    RoundLock lock(root);
    Round round = Round::load(root, LogRepair::CutTornTail);
    // The slips carry the scheme: a server on the other one would not answer them.
    if (round.snapshot().https && !tls)
        throw Refusal(
            "Die Wahlrunde wurde mit --https eröffnet: ihre Zettel zeigen https://. Bitte mit "
            "--tls ZERTIFIKAT SCHLÜSSEL starten.");
    if (!round.snapshot().https && tls)
        throw Refusal(
            "Die Wahlrunde wurde ohne --https eröffnet: ihre Zettel zeigen http://. Bitte ohne --tls "
            "starten, oder die Runde mit »selvatrix-tool round open --https« neu eröffnen.");
    std::optional<ListenAddress> address = parse_listen_address(round.snapshot().address);
    if (!address)
        throw Refusal("Die Adresse der Wahlrunde \"" + round.snapshot().address +
                      "\" ist keine Adresse mit Port, etwa 192.168.1.5:8080.");
    HttpSettings settings;
    settings.addresses = {*address};
    // The teacher page is reached on this computer also when the round
    // listens on the school network only.
    if (!address->is_loopback() && !address->is_unspecified())
        settings.addresses.push_back(loopback_at(address->port()));
    settings.tls = tls;
    raise_file_limit(settings.total_connections);

    // The signals that end the server are taken by this thread alone, so
    // they are blocked before any other thread starts.
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    SystemClock clock;
    FaultSwitch faults;
    TimedPauses pauses;
    ConnectionCounts connections(choices.per_address);
    WishSite site(round, {root, teachers_from}, clock, faults, connections);
    HttpServer server(
        settings, [&](const HttpRequest& request) { return site.answer(request); }, pauses, connections,
        [&] { return site.second_now(); });

    std::string scheme = tls ? "https://" : "http://";
    std::string teacher_address =
        address->is_unspecified() ? "127.0.0.1:" + std::to_string(address->port()) : settings.addresses.back().text;
    std::printf("selvatrix-web: %s auf %s%s/\n",
                round.closed() ? "Die Ergebnisse der Wahlrunde stehen" : "Die Wahlrunde ist offen", scheme.c_str(),
                address->text.c_str());
    std::printf("selvatrix-web: Lehrerseite: %s%s/lehrer\n", scheme.c_str(), teacher_address.c_str());
    std::printf("selvatrix-web: Ende mit Strg+C.\n");
    std::fflush(stdout);

    timespec tick{0, 200 * 1000 * 1000};
    while (true) {
        if (sigtimedwait(&ending, nullptr, &tick) > 0) break;
        if (site.ended()) {
            // The page that says so still goes out.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            break;
        }
    }
    std::printf("selvatrix-web: beendet.\n");
    return 0;
}

}  // namespace

int run_web_command(const std::vector<std::string>& args) {
    CLI::App app("Die Online-Wahl der Projektwünsche im Schulnetz: die Seiten für Schüler und die Lehrerseite",
                 "selvatrix-web");
    Choices choices;
    app.add_option("--per-address", choices.per_address,
                   "Verbindungen je Adresse; eine ganze Klasse hinter einem Router braucht mehr")
        ->capture_default_str()
        ->check(whole_number_in(1, 1000));
    app.add_option("--teachers-from", choices.teachers_from,
                   "die Lehrerseite auch aus diesem Netz, etwa 192.168.1.0/24 (sonst nur von diesem Rechner)");
    app.add_option("--tls", choices.tls, "HTTPS mit dem Zertifikat und dem Schlüssel der Schule (PEM-Dateien)")
        ->expected(2)
        ->option_text("ZERTIFIKAT SCHLÜSSEL");
    use_german_help(app);
    std::optional<Network> teachers_from;
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
        app.parse(reversed);
        if (!choices.teachers_from.empty()) {
            teachers_from = parse_network(choices.teachers_from);
            if (!teachers_from)
                throw CLI::ValidationError(
                    "--teachers-from",
                    "ein Netz wie 192.168.1.0/24 oder eine Adresse, nicht \"" + choices.teachers_from + "\"");
        }
    } catch (const CLI::Success& help) {
        return app.exit(help, std::cout, std::cerr);
    } catch (const CLI::ParseError& error) {
        std::cerr << "selvatrix-web: " << german_failure(app, error) << "\nMehr dazu: selvatrix-web --help\n";
        return kUsage;
    }
    try {
        return serve(choices, teachers_from);
    } catch (const std::exception& refusal) {
        std::fprintf(stderr, "selvatrix-web: %s\n", refusal.what());
        return kRefused;
    }
}
