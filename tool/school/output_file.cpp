/*
 * Decides how an output path has to be written and writes those targets that must not be replaced.
 * output_target follows links step by step until it meets a descriptor, a node, a regular file or
 * a free name. The caller passes a Node or Descriptor result to write_through; a Replace result
 * only carries the path to be replaced. Failures become a Refusal that names the path the user
 * gave, not the link target reached.
 */
#include "tool/school/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "files/disk_steps.h"
#include "files/open_folder.h"
#include "tool/school/refusal.h"

namespace fs = std::filesystem;

namespace {

// More links in a row than this are a loop, as the system counts them.
constexpr int kMostLinks = 40;

[[noreturn]] void refuse(const fs::path& file, const std::string& why) {
    throw Refusal(at_file(file.string(), why));
}

// The descriptor a path names directly: /dev/fd/N, /proc/self/fd/N or
// /proc/PID/fd/N of this process (what /dev/stdout leads to).
std::optional<int> descriptor_named(const fs::path& path) {
    std::string text = path.string();
    for (const std::string& prefix :
         {std::string("/dev/fd/"), std::string("/proc/self/fd/"), std::string("/proc/thread-self/fd/"),
          "/proc/" + std::to_string(getpid()) + "/fd/"}) {
        if (!text.starts_with(prefix)) continue;
        std::string number = text.substr(prefix.size());
        // At most nine digits keep stoi from overflowing, as 999999999 still fits an int.
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoi(number);
    }
    return std::nullopt;
}

}  // namespace

OutputTarget output_target(const fs::path& file) {
    fs::path at = file;
    // Up to 40 links are followed: the last pass examines what the 40th link names, and if that is
    // a link again, the loop ends in the refusal below.
    for (int links = 0; links <= kMostLinks; ++links) {
        // Must come before the link test, since on Linux these paths are links themselves. With
        // output redirected to a file, following /proc/self/fd/1 would lead to that regular file
        // and have it replaced instead of written through.
        if (std::optional<int> descriptor = descriptor_named(fs::absolute(at)))
            return {OutputTarget::Kind::Descriptor, at, *descriptor};
        struct stat status {};
        if (lstat(at.c_str(), &status) != 0) {
            // Also reached through a link whose target does not exist: the target's name is then
            // the one to be created, and the link stays.
            if (errno == ENOENT) return {OutputTarget::Kind::Replace, at};
            refuse(file, std::string("Die Datei lässt sich nicht schreiben (") + std::strerror(errno) + ").");
        }
        if (S_ISREG(status.st_mode)) return {OutputTarget::Kind::Replace, at};
        if (S_ISDIR(status.st_mode)) refuse(file, "Das ist ein Ordner, keine Datei.");
        if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
            return {OutputTarget::Kind::Node, at};
        if (!S_ISLNK(status.st_mode)) refuse(file, "Das ist keine Datei, in die sich schreiben lässt.");
        std::error_code error;
        fs::path target = fs::read_symlink(at, error);
        if (error) refuse(file, "Die Verknüpfung lässt sich nicht lesen (" + error.message() + ").");
        // A relative target counts from the folder of the link, not from the working directory: a
        // link out/a naming "b" leads to out/b.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    refuse(file, "Die Verknüpfungen führen im Kreis.");
}

bool is_standard_output(const fs::path& file) {
    try {
        OutputTarget target = output_target(file);
        return target.kind == OutputTarget::Kind::Descriptor && target.descriptor == STDOUT_FILENO;
    } catch (const Refusal&) {
        return false;  // refused when the sheet is written
    }
}

void write_through(const OutputTarget& target, const std::string& bytes, const fs::path& file) {
    // Opened without O_CREAT, so a node that has vanished meanwhile is an error and not a new
    // regular file. O_NOCTTY keeps a terminal from becoming the controlling one.
    int fd = target.kind == OutputTarget::Kind::Descriptor ? target.descriptor
                                                           : open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) refuse(file, std::string("Die Datei lässt sich nicht schreiben (") + std::strerror(errno) + ").");
    bool written = disk::write_all(fd, bytes) == bytes.size();
    // Saved at once, because the close below may change errno.
    int error = errno;
    // Only a node opened here is closed; a descriptor belongs to the program and stays open. A
    // failed close counts as a failed write, but does not hide an earlier write error.
    if (target.kind == OutputTarget::Kind::Node && close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) refuse(file, std::string("Die Datei lässt sich nicht schreiben (") + std::strerror(error) + ").");
}
