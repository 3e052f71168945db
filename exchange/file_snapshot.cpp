/*
 * Keeps the bytes of data files in memory so that they can be put back after a failed write. The
 * constructor has to run before the first write; restore goes through the same list, and
 * failed_write_text turns its result into the message for the user.
 */
#include "exchange/file_snapshot.h"

#include <fstream>
#include <sstream>

#include "exchange/school.h"
#include "platform/cp437.h"

FileSnapshot::FileSnapshot(Drives& drives, std::vector<Text> dos_paths) : drives_(drives) {
    for (Text& dos_path : dos_paths) {
        Drives::Resolved resolved = drives_.resolve(dos_path);
        Kept kept{std::move(dos_path), std::nullopt};
        if (resolved.exists) {
            std::ifstream in(resolved.host, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // An empty file sets no error on the stream and is kept as an empty string, which
            // restore tells apart from a file that did not exist.
            if (!in) throw Refusal(at_file(cp437::to_utf8(kept.dos_path), "Die Datei lässt sich nicht lesen."));
            kept.bytes = bytes.str();
        }
        kept_.push_back(std::move(kept));
    }
}

std::vector<Text> FileSnapshot::restore() {
    std::vector<Text> failed;
    for (const Kept& kept : kept_) {
        // The try stands inside the loop, so that one failure does not keep the other files from
        // being restored.
        try {
            if (kept.bytes)
                drives_.write_whole_file(kept.dos_path, *kept.bytes);
            else if (drives_.resolve(kept.dos_path).exists)
                drives_.delete_files(kept.dos_path);
        } catch (const DosError&) {
            failed.push_back(kept.dos_path);
        }
    }
    return failed;
}

std::string failed_write_text(const DosError& error, const std::vector<Text>& not_restored) {
    std::string text = dos_error_text(error);
    if (not_restored.empty()) return text + " Alle Dateien sind wieder wie vorher.";
    text += " Nicht wiederhergestellt:";
    for (const Text& dos_path : not_restored) {
        text += ' ';
        text += cp437::to_utf8(dos_path);
    }
    return text;
}
