/*
 * Lists the steps in a directory's history and takes back the newest ones. The undo works on
 * copies of the files in memory: from the newest step backwards it checks that each file is what
 * the step left, then puts the earlier content into the copy. Only when all the steps have passed
 * are the copies written, so a Refusal halfway leaves the files alone. The dry run and the real
 * run share this path; the real run records itself as a new step.
 */
#include "tool/history/history_commands.h"

#include <cstdio>
#include <map>

#include "data/data_files.h"
#include "files/step_history.h"
#include "tool/school/counted.h"
#include "tool/school/one_change.h"

namespace {

// "03.01.2027, 12:31 Uhr"
std::string when(const DateTime& at) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d, %02d:%02d Uhr", at.day, at.month, at.year, at.hour, at.minute);
    return text;
}

std::string step_text(const history::Entry& entry) {
    return cp437::to_utf8(entry.step.name) + " vom " + when(entry.step.at);
}

std::string file_of(Drives& drives, const School& school, std::string_view name) {
    Text path = school.file(Text::from_bytes(name));
    // A missing file reads as an empty string, the same as an empty one.
    return drives.resolve(path).exists ? drives.read_whole_file(path) : std::string();
}

// A file of the directory as the undo finds it and then leaves it.
struct Image {
    // Tells a missing file from an empty one, as both have no bytes.
    bool exists = false;
    std::string bytes;
};

// Reads each file from the change once and keeps the copy by name. A file touched by several steps
// is thus seen by an older step as the undo of the newer one left it, not as it still stands in
// the change.
class Images {
  public:
    explicit Images(DataChange& change) : change_(change) {}

    Image& operator[](const std::string& host) {
        auto found = images_.find(host);
        if (found != images_.end()) return found->second;
        Text name = Text::from_bytes(host);
        Image image;
        image.exists = change_.holds(name);
        if (image.exists) image.bytes = change_.whole(name);
        return images_.emplace(host, std::move(image)).first->second;
    }

    void write_back() {
        // Every file that was looked up is put back, changed or not. One whose step had created it
        // ends with exists false and is removed, if the change holds it at all.
        for (const auto& [host, image] : images_) {
            Text name = Text::from_bytes(host);
            if (image.exists)
                change_.replace(name, image.bytes);
            else if (change_.holds(name))
                change_.remove(name);
        }
    }

  private:
    DataChange& change_;
    std::map<std::string, Image> images_;
};

// "12 Projekte, 792 Schüler, 785 mit Wünschen, 770 Zuteilungen"
std::string counters_text(const Image& counters) {
    auto counter = [&](Counter which) {
        // Counter values begin at 1 and the records lie end to end, so value 3 starts after two
        // record lengths. A missing or short file and a negative number count as 0.
        std::size_t at = static_cast<std::size_t>(static_cast<int>(which) - 1) * kCounterRecordLength;
        return at < counters.bytes.size() ? std::max(0L, numeric_value(counters.bytes.substr(at, kCounterRecordLength)))
                                          : 0L;
    };
    return counted(counter(Counter::Projects), "Projekt", "Projekte") + ", " +
           std::to_string(counter(Counter::Students)) + " Schüler, " + std::to_string(counter(Counter::Wishes)) +
           " mit Wünschen, " + counted(counter(Counter::Allocated), "Zuteilung", "Zuteilungen");
}

}  // namespace

void list_steps(Drives& drives, const School& school, std::ostream& out) {
    std::vector<history::Entry> entries = history::read_index(file_of(drives, school, history::kIndexName));
    std::string folder = cp437::to_utf8(school.profile.data_path);
    if (entries.empty()) {
        out << "In " << folder << " ist noch kein Schritt verzeichnet.\n";
        return;
    }
    out << "Schritte in " << folder << ", der neueste zuerst:\n";
    int number = 0;
    // The index runs from the oldest step to the newest, so it is read from its end. The number
    // printed beside a step is therefore the number of steps to undo to get back to before it.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        char head[64];
        std::snprintf(head, sizeof head, "%4d  %s  %-15s ", ++number, when(entry->step.at).c_str(),
                      entry->step.program.c_str());
        out << head << cp437::to_utf8(entry->step.name) << "\n";
    }
}

void undo_steps(Drives& drives, const School& school, const UndoOptions& options, std::ostream& out) {
    std::string folder = cp437::to_utf8(school.profile.data_path);
    std::string undone, names;
    Image counters;
    auto undo = [&](DataChange& change) {
        std::vector<history::Entry> entries = history::read_index(
            change.holds(Text::from_bytes(history::kIndexName)) ? change.whole(Text::from_bytes(history::kIndexName))
                                                                : std::string());
        if (entries.empty())
            throw Refusal("In " + folder + " ist kein Schritt verzeichnet, der sich zurücknehmen ließe.");
        // A negative number turns huge in the cast and is refused here too.
        if (static_cast<std::size_t>(options.steps) > entries.size())
            throw Refusal("In " + folder + " sind nur " + std::to_string(entries.size()) +
                          " Schritte verzeichnet; es wurde nichts geschrieben.");
        std::string entry_bytes = change.whole(Text::from_bytes(history::kEntriesName));
        Images images(change);
        for (int taken = 0; taken < options.steps; ++taken) {
            // With five entries, the first round takes entries[4] and the second entries[3].
            const history::Entry& entry = entries[entries.size() - 1 - static_cast<std::size_t>(taken)];
            auto files = history::read_entry(entry_bytes, entry, kDataDirectoryFiles);
            if (!files)
                throw Refusal("Der Verlauf in " + folder + " ist beschädigt (" + std::string(history::kEntriesName) +
                              "); es wurde nichts geschrieben.");
            for (const history::FileStep& file : *files) {
                Image& image = images[file.back.name];
                // From the second step on, the comparison is with the copy as the newer undo left
                // it, so the steps must be taken strictly from newest to oldest.
                if (!history::as_left(file, image.exists, image.bytes))
                    throw Refusal(folder + file.back.name + " wurde nach dem Schritt »" + step_text(entry) +
                                  "« außerhalb der Programme geändert; es wurde nichts geschrieben.");
                history::apply_to(file.back, image.exists, image.bytes);
            }
            if (taken) {
                undone += ", ";
                names += "; ";
            }
            // The message collects UTF-8 with the times, the step's name only the names in their
            // stored bytes, which Text::from_bytes takes back below.
            undone += step_text(entry);
            names += entry.step.name.bytes();
        }
        // Looked up after the loop, so the counters told are those after the undo, even if no step
        // touched their file.
        counters = images[data_file::kCounters.bytes()];
        if (!options.dry_run) images.write_back();
    };
    if (options.dry_run) {
        // The same checks as in the real run, but undo skips write_back, and the outer strings and
        // counters it filled serve the message alone.
        DataChange change = open_data_change(drives, school.lock, school.profile.data_path);
        undo(change);
        out << "Probelauf: Zurückgenommen würde: " << undone << "; danach " << counters_text(counters)
            << " wie vorher. Es wurde nichts geschrieben.\n";
        return;
    }
    // The step's name is known only once the entries are read: it is put in before the commit.
    history::Step step{.name = Text(), .program = "selvatrix-tool", .at = options.at};
    write_in_one_change(drives, school, step, [&](DataChange& change) {
        undo(change);
        step.name = "Zurückgenommen: "_cp + Text::from_bytes(names);
    });
    out << "Zurückgenommen: " << undone << "; " << counters_text(counters) << " wie vorher.\n";
}
