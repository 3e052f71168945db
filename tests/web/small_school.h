/*
 * Builds a Snapshot in memory with fixed dates, students and projects, so tests can rely on exact
 * names and numbers. The two helpers turn UTF-8 literals into CP437 text, and small_school() puts
 * their results together with the port the server will use.
 */
#pragma once
// A small school's wish round for the server's tests: three students in 7b
// and 9a, four projects offered, one reserved and one closed.
#include <string>

#include "round/snapshot.h"
#include "text/cp437.h"

inline const DateTime kOpened{2027, 3, 8, 8, 0, 0};
// Lies between opening and deadline, so a clock set to it finds the round open.
inline const DateTime kMorning{2027, 3, 10, 10, 42, 7};
inline const DateTime kDeadline{2027, 3, 12, 18, 0, 0};

inline RoundStudent round_student(int number, const std::string& surname, const std::string& first_name,
                                  const std::string& class_label, int grade, Wishes at_opening = {}) {
    RoundStudent student;
    student.number = number;
    // Converted before padding, so the width of 20 counts characters: an umlaut takes two bytes in
    // UTF-8 but one in CP437.
    student.surname = pad_right(cp437::from_utf8(surname), 20);
    student.first_name = pad_right(cp437::from_utf8(first_name), 15);
    student.class_field = pad_right(cp437::from_utf8(class_label), 5);
    student.grade = grade;
    student.at_opening = at_opening;
    return student;
}

inline RoundProject round_project(int number, const std::string& topic, const std::string& leader, int lowest,
                                  int highest, int minimum, int maximum) {
    return {.number = number,
            .topic = cp437::from_utf8(topic),
            .leader = cp437::from_utf8(leader),
            .lowest_grade = lowest,
            .highest_grade = highest,
            .minimum = minimum,
            .maximum = maximum};
}

// Three students in 7b and 9a; project 3 only for grades 9 and 10, project
// 5 reserved, project 6 closed (maximum 0), and a topic that is HTML.
inline Snapshot small_school(int port) {
    Snapshot snapshot;
    snapshot.data_path = cp437::from_utf8("A:\\DATEN\\");
    snapshot.header_line = cp437::from_utf8("Projektwoche 2027");
    snapshot.hint_line = cp437::from_utf8("Frau Kaya im Raum 112");
    snapshot.address = "127.0.0.1:" + std::to_string(port);
    snapshot.opened = kOpened;
    snapshot.deadline = kDeadline;
    // Counts the reserved and the closed project too, although neither has an entry in projects.
    snapshot.project_count = 6;
    snapshot.reserved = {5};
    snapshot.closed = {6};
    snapshot.projects = {round_project(1, "Töpfern", "Frau Kaya", 5, 13, 2, 3),
                         round_project(2, "<script>alert(1)</script>", "Herr Ö & Co", 5, 13, 1, 20),
                         round_project(3, "Schach", "Herr Lasker", 9, 10, 1, 10),
                         round_project(4, "Theater", "Frau Weigel", 5, 13, 4, 12)};
    // Only the third student starts with wishes. Project 3 among them admits grades 9 and 10, so
    // it suits grade 9 but not the two students in grade 7.
    snapshot.students = {round_student(1, "Mustermann", "Max", "7b", 7),
                         round_student(2, "Musterfrau", "Erika", "7b", 7),
                         round_student(3, "Yilmaz", "Ali", "9a", 9, {1, 3, 4})};
    return snapshot;
}
