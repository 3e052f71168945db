#pragma once
// A data directory as the tool sees it: the profile that names it, its four
// counters and all its records, read in one go before anything is written.
#include <optional>
#include <string>
#include <vector>

#include "data/counters.h"
#include "data/profile.h"
#include "data/project_record.h"
#include "data/student_record.h"
#include "files/drives.h"
#include "files/journal.h"

struct School {
    Profile profile;  // profile.data_path: the data directory worked on
    Counters counters;
    std::vector<ProjectRecord> projects;                      // project p at index p - 1
    std::vector<StudentRecord> students;                      // student s at index s - 1
    FolderLock lock;                                          // the data directory, held from before it is read
    journal::Recovery recovery = journal::Recovery::Nothing;  // what opening found of an interrupted step
    std::filesystem::path folder;                             // the data directory on the host
    // The school's number of each student, without blanks, empty where he
    // has none; whether the directory keeps such numbers at all.
    std::vector<Text> student_numbers;
    bool keeps_student_numbers = false;

    Text file(const Text& name) const;
    const ProjectRecord& project(int number) const { return projects[static_cast<std::size_t>(number - 1)]; }
};

// A:\PROFIL.DAT; a missing item takes its default, as in SELVA-TRIX.
Profile read_profile(Drives& drives);

// The profile's data directory, or the one given; it must exist, and no
// other program may hold it (FolderBusy).
School read_school(Drives& drives, const std::optional<std::string>& data_path);

// "Müller, Anna (7c)", for a message; "Müller (7c)" without a first name.
std::string student_name(const StudentRecord& student);

// The line that tells where a command works: the data directory as DOS path
// and host folder, and the drive root.
std::string location_line(const School& school, const std::filesystem::path& root);

// The text of a DOS error for the user, naming the file.
std::string dos_error_text(const DosError& error);
