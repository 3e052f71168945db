/*
 * Builds the one-line message for a path that could not be made, preferring a file found in the
 * way over the bare error number.
 */
#include "files/root_unusable.h"

#include <cerrno>
#include <string>

namespace fs = std::filesystem;

namespace {

// The part of the way that is a file where a folder must be, if any.
fs::path file_on_the_way(const fs::path& path) {
    // Climbs from the path towards the root, and the first part that exists decides: for /a/b/c
    // with /a/b a file, /a/b is returned. The climb ends at the root, which is its own parent, or
    // at an empty relative path. The error code keeps these checks from throwing.
    std::error_code ec;
    for (fs::path part = path; !part.empty() && part != part.parent_path(); part = part.parent_path())
        if (fs::exists(part, ec)) return fs::is_directory(part, ec) ? fs::path() : part;
    return {};
}

std::string reason(int error) {
    switch (error) {
        case ENOENT:
            return "ein Teil des Weges fehlt";
        case EACCES:
        case EPERM:
            return "keine Berechtigung";
        case EROFS:
            return "der Datenträger ist schreibgeschützt";
        case ENOSPC:
        case EDQUOT:
            return "der Datenträger ist voll";
        case ENAMETOOLONG:
            return "der Name ist zu lang";
        case ELOOP:
            return "zu viele symbolische Verweise";
        case EISDIR:
            return "dort liegt ein Ordner dieses Namens";
        default:
            return "Systemfehler " + std::to_string(error);
    }
}

}  // namespace

RootUnusable root_unusable(std::string_view thing, const fs::path& path, int error) {
    std::string line = std::string(thing) + " " + path.string() + " kann nicht angelegt werden: ";
    fs::path file = file_on_the_way(path);
    if (!file.empty()) return RootUnusable(line + file.string() + " ist eine Datei, kein Ordner.");
    return RootUnusable(line + reason(error) + ".");
}
