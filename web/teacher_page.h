#pragma once
// The teacher page /lehrer: who is missing per class, the demand per
// project against its minimum and maximum, the deadline, wrong codes and
// refused connections, and the four actions.
#include <string>
#include <vector>

#include "round/round.h"
#include "web/student_pages.h"

struct TeacherFigures {
    int wrong_codes = 0;          // in the last hour
    int refused_connections = 0;  // in the last hour
    bool round_limit_passed = false;
};

std::string teacher_login_page(const std::string& token, const Message& message);
// `new_code_line`, when set, shows a replacement code this once.
std::string teacher_page(const Round& round, const DateTime& now, const TeacherFigures& figures,
                         const std::string& token, const Message& message, const std::string& new_code_line);
