/*
 * Finds the processes below this one by walking a snapshot of parent links from /proc, and ends
 * them by repeating that walk until it comes back empty. Each round takes a fresh snapshot,
 * because a process may start another between the look and the signal. A Subreaper must exist
 * before a command is started; without one, orphans may leave the tree and the walk misses them.
 */
#include "printer/process_tree.h"

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Every process and its parent, from /proc/PID/stat ("PID (NAME) STATE PPID ...",
// where the name may hold blanks and parentheses).
std::map<pid_t, pid_t> parents() {
    std::map<pid_t, pid_t> parent_of;
    DIR* proc = opendir("/proc");
    if (!proc) return parent_of;
    while (dirent* entry = readdir(proc)) {
        std::string name = entry->d_name;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat("/proc/" + name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;  // it has ended meanwhile
        std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent) parent_of[static_cast<pid_t>(std::stol(name))] = parent;
    }
    closedir(proc);
    return parent_of;
}

// `below` is the stack of processes whose children are still to be looked up. A kept process is
// not put on it, so its own children are not reached. With 20 and 30 under this process, 31 under
// 30, and 20 kept, the result is 30 and 31.
std::vector<pid_t> descendants(const std::vector<pid_t>& kept) {
    std::map<pid_t, pid_t> parent_of = parents();
    std::vector<pid_t> found, below = {getpid()};
    while (!below.empty()) {
        pid_t parent = below.back();
        below.pop_back();
        for (const auto& [pid, its_parent] : parent_of)
            if (its_parent == parent && std::find(kept.begin(), kept.end(), pid) == kept.end()) {
                found.push_back(pid);
                below.push_back(pid);
            }
    }
    return found;
}

}  // namespace

Subreaper::Subreaper() {
    // The earlier setting is stored first, so that the destructor puts back what was found rather
    // than simply off.
    prctl(PR_GET_CHILD_SUBREAPER, &was_);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

Subreaper::~Subreaper() {
    prctl(PR_SET_CHILD_SUBREAPER, was_);
}

std::vector<pid_t> children_of_this_process() {
    std::vector<pid_t> children;
    for (const auto& [pid, parent] : parents())
        if (parent == getpid()) children.push_back(pid);
    return children;
}

bool end_descendants(const std::vector<pid_t>& kept, std::chrono::milliseconds longest) {
    auto deadline = std::chrono::steady_clock::now() + longest;
    for (;;) {
        // A killed process stays in /proc until it is reaped, so an empty result means reaped as
        // well.
        std::vector<pid_t> left = descendants(kept);
        if (left.empty()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        for (pid_t pid : left) kill(pid, SIGKILL);
        // The ones handed to this process are reaped here; the others by their
        // parents, or here once their parents have ended.
        for (pid_t pid : left) waitpid(pid, nullptr, WNOHANG);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
