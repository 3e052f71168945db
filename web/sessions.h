#pragma once
// Sessions live in memory only: after a restart a student types his code
// again. Each has a random id (the cookie) and a random token that every
// form of it carries, so no other site can post in a student's name.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

// 32 random bytes from the system as 64 hex digits.
std::string random_hex_token();

struct Session {
    std::string token;           // carried by every form
    std::optional<int> student;  // the round's student number, once a code was right
    bool confirmed = false;      // "Stimmt das?" answered with yes
    bool teacher = false;
    std::string new_code_line;                        // a replacement code, shown once
    std::optional<std::pair<int, std::string>> slip;  // and kept until its slip is printed
    std::int64_t last_used = 0;
};

class Sessions {
  public:
    // A new session under a new id; the oldest unused ones go past the cap.
    std::string open(const Session& session, std::int64_t second);
    // The session of the id, when it is there and was used within the hour.
    Session* find(const std::string& id, std::int64_t second);
    void close(const std::string& id);
    // Ends the sessions of a student whose code was replaced.
    void close_student(int student);

  private:
    void forget_idle(std::int64_t second);
    std::map<std::string, Session> open_;
    std::int64_t last_sweep_ = 0;
};

inline constexpr std::int64_t kSessionIdleSeconds = 3600;
inline constexpr std::size_t kMostSessions = 20000;
