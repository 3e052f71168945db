#pragma once
// One program at a time on a drive root: two programs writing the same files
// at once would corrupt them. Each program holds an exclusive lock on a file
// at the root, beside the drive folders, for its whole run.
#include <filesystem>
#include <stdexcept>
#include <string_view>

// The lock file's name at the drive root; no drive folder holds it.
inline constexpr std::string_view kRootLockName = ".lock";

// Another program holds the drive root; what() is the line to show.
struct RootBusy : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RootLock {
  public:
    // Creates the root folder if it is missing, then takes the lock at once
    // or throws RootBusy; the lock is given back with the object.
    explicit RootLock(const std::filesystem::path& root);
    ~RootLock();
    RootLock(const RootLock&) = delete;
    RootLock& operator=(const RootLock&) = delete;

  private:
    int fd_ = -1;
};
