#pragma once
// The online wish round as the server answers it: the student pages, the
// teacher page and their checks (session, form token, Origin, who may see
// the teacher page). One lock guards the round and the sessions, since each
// listening address has a thread of its own.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>

#include "files/clock.h"
#include "files/dos_error.h"
#include "round/round.h"
#include "web/client_address.h"
#include "web/connection_counts.h"
#include "web/http_server.h"
#include "web/sessions.h"
#include "web/student_pages.h"
#include "web/wrong_codes.h"

struct SiteSettings {
    std::filesystem::path root;            // the drive root, for the printer folder
    std::optional<Network> teachers_from;  // besides this computer
};

// Seconds since 1970 of a local date and time, for the minute windows.
std::int64_t seconds_of(const DateTime& at);

class WishSite {
  public:
    WishSite(Round& round, const SiteSettings& settings, Clock& clock, FaultSwitch& faults,
             const ConnectionCounts& connections);
    HttpReply answer(const HttpRequest& request);
    // The teacher pressed "Wahl beenden".
    bool ended() const { return ended_; }
    std::int64_t second_now() { return seconds_of(clock_.now()); }

  private:
    struct Visit;
    HttpReply student_answer(Visit& visit);
    HttpReply teacher_answer(Visit& visit);

    HttpReply log_in(Visit& visit, const std::string& typed);
    HttpReply confirm(Visit& visit);
    HttpReply save_wishes(Visit& visit);
    HttpReply log_out(Visit& visit);
    HttpReply student_page(Visit& visit, const Message& message);
    HttpReply receipt(Visit& visit);

    HttpReply teacher_log_in(Visit& visit);
    HttpReply new_code(Visit& visit);
    HttpReply extend_deadline(Visit& visit);
    HttpReply print_missing(Visit& visit);
    HttpReply print_slip(Visit& visit);
    HttpReply end_round(Visit& visit);
    HttpReply teacher_view(Visit& visit, const Message& message, int status = 200);

    bool teacher_allowed(const ClientAddress& client) const;
    Wishes current_wishes(const RoundStudent& student) const;
    HttpReply page_reply(Visit& visit, std::string body, int status = 200);
    void open_session(Visit& visit, const Session& session);
    HttpReply redirect(Visit& visit, const std::string& to);

    Round& round_;
    SiteSettings settings_;
    Clock& clock_;
    FaultSwitch& faults_;
    const ConnectionCounts& connections_;
    std::mutex mutex_;
    Sessions sessions_;
    WrongCodes wrong_codes_;
    std::atomic<bool> ended_{false};
};
