#pragma once
// The pages a student sees, from typing his code to his project. Each takes
// the session's form token; no page ever holds a code.
#include <string>
#include <vector>

#include "round/progress.h"
#include "round/results.h"
#include "round/round_log.h"
#include "round/snapshot.h"
#include "web/html.h"

std::string code_page(const std::string& token, const Message& message);
std::string confirm_page(const RoundStudent& student, const std::string& token);
// The cards of the projects he may take and the three selects.
std::string wish_form_page(const Snapshot& snapshot, const RoundStudent& student, const Wishes& selected,
                           const LoggedWish* saved, const std::vector<ProjectDemand>& demand, const DateTime& deadline,
                           const std::string& token, const Message& message);
std::string receipt_page(const Snapshot& snapshot, const RoundStudent& student, const LoggedWish& saved,
                         const DateTime& deadline, const std::string& token);
// After the deadline or the end: his wishes, and that no more are taken.
std::string round_over_page(const Snapshot& snapshot, const RoundStudent& student, const Wishes& wishes,
                            const std::string& token);
// After `round publish`.
std::string result_page(const Snapshot& snapshot, const RoundStudent& student, const StudentResult* result,
                        const std::string& token);
std::string error_page(const std::string& title, const std::string& text);

// "bisher 34 Erstwünsche für 20 Plätze – sehr gefragt".
std::string demand_words(int first_wishes, int places);
// "10:42".
std::string clock_time(const DateTime& at);
