// Sessions in memory: an hour unused ends one, and a flood of fresh visits
// past the cap ends visits, not the sessions of students choosing.
#include "web/sessions.h"

#include <gtest/gtest.h>

namespace {

TEST(Sessions, AnHourUnusedEndsOne) {
    Sessions sessions;
    std::string id = sessions.open({}, 1000);
    ASSERT_NE(sessions.find(id, 1000 + kSessionIdleSeconds), nullptr);
    ASSERT_NE(sessions.find(id, 1000 + 2 * kSessionIdleSeconds), nullptr);  // used, so it lasts
    EXPECT_EQ(sessions.find(id, 1000 + 3 * kSessionIdleSeconds + 1), nullptr);
    EXPECT_EQ(sessions.find("nothing", 1000), nullptr);
}

TEST(Sessions, AFloodOfVisitsEndsNoStudentsSession) {
    Sessions sessions;
    Session student;
    student.student = 7;
    std::string chooser = sessions.open(student, 0);
    std::string first_visit = sessions.open({}, 1);
    for (std::size_t i = 0; i < kMostSessions; ++i) sessions.open({}, 2);
    EXPECT_NE(sessions.find(chooser, 3), nullptr);
    EXPECT_EQ(sessions.find(first_visit, 3), nullptr);
    // Each session has a token of its own, and ids and tokens differ.
    Session* found = sessions.find(chooser, 3);
    EXPECT_EQ(found->token.size(), 64u);
    EXPECT_NE(found->token, chooser);
    sessions.close_student(7);
    EXPECT_EQ(sessions.find(chooser, 3), nullptr);
}

}  // namespace
