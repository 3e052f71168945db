#include "exchange/file_snapshot.h"

#include <fstream>
#include <sstream>

#include "exchange/school.h"
#include "platform/cp437.h"

namespace {

// The bytes of a file, none when it does not exist.
std::optional<std::string> bytes_of(Drives& drives, const Text& dos_path) {
    Drives::Resolved resolved = drives.resolve(dos_path);
    if (!resolved.exists) return std::nullopt;
    std::ifstream in(resolved.host, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) throw Refusal(at_file(cp437::to_utf8(dos_path), "Die Datei lässt sich nicht lesen."));
    return bytes.str();
}

}  // namespace

FileSnapshot::FileSnapshot(Drives& drives, std::vector<Text> dos_paths) : drives_(drives) {
    for (Text& dos_path : dos_paths) {
        std::optional<std::string> bytes = bytes_of(drives_, dos_path);
        kept_.push_back({std::move(dos_path), std::move(bytes)});
    }
}

std::vector<Text> FileSnapshot::restore() {
    std::vector<Text> failed;
    for (const Kept& kept : kept_) {
        try {
            // A file the failed write never changed is left alone: on a full
            // disk, writing it again could only fail.
            if (bytes_of(drives_, kept.dos_path) == kept.bytes) continue;
            if (kept.bytes)
                drives_.write_whole_file(kept.dos_path, *kept.bytes);
            else if (drives_.resolve(kept.dos_path).exists)
                drives_.delete_files(kept.dos_path);
        } catch (const DosError&) {
            failed.push_back(kept.dos_path);
        } catch (const Refusal&) {
            failed.push_back(kept.dos_path);
        }
    }
    return failed;
}

std::string failed_write_text(const DosError& error, const std::vector<Text>& not_restored) {
    std::string text = dos_error_text(error);
    if (not_restored.empty()) return text + " Nichts geschrieben: die Daten sind wie vorher.";
    text += " Nicht wiederhergestellt:";
    for (const Text& dos_path : not_restored) text += " " + cp437::to_utf8(dos_path);
    return text;
}
