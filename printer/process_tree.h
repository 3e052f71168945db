#pragma once
// The processes this one started and the ones they started in turn, found by
// their parents in /proc. While this process is a child subreaper, a process
// whose parent ends is handed to it instead of to init, so everything a
// command started stays below it, whatever process group or session it
// moved to, until it is ended here.
#include <sys/types.h>

#include <chrono>
#include <vector>

// This process as child subreaper for as long as the object lives.
class Subreaper {
  public:
    Subreaper();
    ~Subreaper();
    Subreaper(const Subreaper&) = delete;
    Subreaper& operator=(const Subreaper&) = delete;

  private:
    int was_ = 0;
};

// The children of this process now.
std::vector<pid_t> children_of_this_process();

// Kills every descendant of this process but those of `kept` (and theirs),
// reaping the ones handed to it, until none is left; false when some are
// still there after `longest` (a process this user may not end).
bool end_descendants(const std::vector<pid_t>& kept, std::chrono::milliseconds longest);
