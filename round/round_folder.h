#pragma once
// The wish round's folder WAHLRUNDE on the drive root, beside the drive
// letters: never inside a data directory, whose deletion removes every file
// in it. One round per drive root. Its files, all mode 0600:
//   RUNDE.TXT      the snapshot (snapshot.h)
//   SCHLUESSEL     the round key, 32 random bytes
//   CODES.TXT      per student HMAC-SHA256(key, code): "number<TAB>hex"
//   LEHRER.TXT     HMAC-SHA256(key, teacher token)
//   PROTOKOLL.TXT  the log (round_log.h)
//   ERGEBNIS.TXT   the published results (results.h)
//   ZETTEL.TXT     the printer jobs of the code slips, for `round close`
// Whoever writes the round holds its lock: the web server for its whole run,
// the tool's round commands while they work. `round status` reads without it.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr const char* kRoundFolderName = "WAHLRUNDE";

std::filesystem::path round_folder(const std::filesystem::path& root);
bool round_exists(const std::filesystem::path& root);

// Another program (the web server) holds the round; what() is the line to show.
struct RoundBusy : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// There is no round on this drive root; what() is the line to show.
struct NoRound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The exclusive lock on the round folder, taken at once or RoundBusy; NoRound
// when there is none. Given back with the object.
class RoundLock {
  public:
    explicit RoundLock(const std::filesystem::path& root);
    ~RoundLock();
    RoundLock(const RoundLock&) = delete;
    RoundLock& operator=(const RoundLock&) = delete;

  private:
    int fd_ = -1;
};

// A file of the round folder replaced whole, mode 0600: through a temporary
// file, flushed, then renamed. Throws std::runtime_error.
void write_round_file(const std::filesystem::path& folder, const std::string& name, std::string_view bytes);
// The whole file, or NoRound when it is missing; std::runtime_error when it cannot be read.
std::string read_round_file(const std::filesystem::path& folder, const std::string& name);
