#pragma once
// One program at a time on a drive root: two programs writing the
// configuration files at once would corrupt them. Each program holds an
// exclusive lock on the root folder itself for its whole run, so no file a
// cleanup could delete stands for it.
#include <filesystem>
#include <stdexcept>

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
