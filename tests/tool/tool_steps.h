#pragma once
// Runs selvatrix-tool on a harness's drive root, with its fixtures and its
// fault switch, and keeps what the command printed.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/student_record.h"
#include "support/harness.h"
#include "tool/command_line/tool.h"

struct ToolRun {
    int code = -1;
    std::string out, err;
};

inline ToolRun run_tool(Harness& h, std::vector<std::string> args, const std::string& answers = "",
                        std::function<void(Printer&)> finish_jobs = {}) {
    FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
    std::ostringstream out, err;
    std::istringstream in(answers);
    ToolEnvironment environment{h.root(), clock, h.faults(), out, err, in, std::move(finish_jobs)};
    args.insert(args.begin(), "selvatrix-tool");
    ToolRun run;
    run.code = run_tool(args, environment);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The line every command begins its report with, for the harness's drive
// root and a data directory below its drive A:.
inline std::string location_line(const Harness& h, const std::string& data_path = "A:\\DATEN\\",
                                 const std::string& folder = "A/DATEN") {
    return "Datenverzeichnis " + data_path + " (Ordner " + (h.root() / folder).string() + ") in der Laufwerkswurzel " +
           h.root().string() + "\n";
}

// A small school with an allocation, one student not placed (Berger), and a
// sort order.
inline void small_school(Harness& h) {
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 2, 1},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 2, 2},
                {"Chor", "Frau Cramer", 5, 13, 1, 2, 1}});
    h.students({{"Eder", "Eva", "7a", 1, 2, 3, 1},
                {"Adler", "Anna", "7b", 2, 1, 3, 2},
                {"Dietz", "Dora", "8a", 2, 3, 1, 2},
                {"Clausen", "Carl", "8b", 1, 3, 2, 3},
                {"Berger", "Ben", "9a", 3, 1, 2, 0}});
    h.write_file("A:\\DATEN\\SCHUELER.SRT", "   2   5   4   3   1");
}

// A file of the test's own beside the drive folders.
inline std::string write_host_file(const Harness& h, const std::string& name, const std::string& bytes) {
    std::filesystem::path path = h.root() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// An expected message with FILE standing for the file's path.
inline std::string with_file(std::string text, const std::string& file) {
    for (std::size_t at; (at = text.find("FILE")) != std::string::npos;) text.replace(at, 4, file);
    return text;
}

// The whole data directory, to show that a run left it as it was.
inline std::string data_files(const Harness& h) {
    std::string all;
    for (const char* file : {kStudentsFile, kProjectsFile, kCountersFile})
        all += std::string(file) + "=" + (h.exists(file) ? h.file(file) : "<none>") + "\n";
    return all;
}

// A student record as the forms write it; no wishes when the first is 0.
inline std::string student_bytes(const std::string& surname, const std::string& first_name, const std::string& label,
                                 int wish1 = 0, int wish2 = 0, int wish3 = 0) {
    StudentRecord record;
    record.set_surname(cp(surname));
    record.set_first_name(cp(first_name));
    record.set_class_label(cp(label));
    if (wish1) record.set_wishes(wish1, wish2, wish3);
    return record.bytes();
}
