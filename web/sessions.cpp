/*
 * Keeps the sessions in a map from id to Session, with times handed in by the caller as seconds.
 * Idle ones go in two ways: a sweep when a session is opened, at most once a minute, and a check
 * in find, so a stale session is not returned between sweeps.
 */
#include "web/sessions.h"

#include <utility>

#include "round/codes.h"

std::string random_hex_token() {
    unsigned char bytes[32];
    random_bytes(bytes, sizeof bytes);
    return hex_text(bytes, sizeof bytes);
}

std::string Sessions::open(const Session& session, std::int64_t second) {
    forget_idle(second);
    // Past the cap the longest unused goes, one without a student first, so
    // a flood of fresh visits cannot end the sessions of students choosing.
    while (open_.size() >= kMostSessions) {
        // Pairs compare the student flag first and false sorts before true: a session without a
        // student used at 500 goes before one with a student used at 100.
        auto oldest = open_.begin();
        for (auto it = open_.begin(); it != open_.end(); ++it)
            if (std::pair(it->second.student.has_value(), it->second.last_used) <
                std::pair(oldest->second.student.has_value(), oldest->second.last_used))
                oldest = it;
        open_.erase(oldest);
    }
    std::string id = random_hex_token();
    Session& opened = open_[id] = session;
    opened.token = random_hex_token();
    opened.last_used = second;
    return id;
}

Session* Sessions::find(const std::string& id, std::int64_t second) {
    auto found = open_.find(id);
    if (found == open_.end()) return nullptr;
    if (second - found->second.last_used > kSessionIdleSeconds) {
        open_.erase(found);
        return nullptr;
    }
    found->second.last_used = second;
    // The pointer stays good while other sessions come and go, but not once this one is erased.
    return &found->second;
}

void Sessions::close(const std::string& id) {
    open_.erase(id);
}

void Sessions::close_student(int student) {
    std::erase_if(open_, [&](const auto& entry) { return entry.second.student == student; });
}

void Sessions::forget_idle(std::int64_t second) {
    if (second - last_sweep_ < 60) return;
    last_sweep_ = second;
    std::erase_if(open_, [&](const auto& entry) { return second - entry.second.last_used > kSessionIdleSeconds; });
}
