#include <gtest/gtest.h>

#include "support/harness.h"

TEST(StartUp, TitleWindowWaitsForAKey) {
    Harness h;
    h.run();
    EXPECT_EQ(h.text(6, 11, 60).substr(0, 3), "╓");
    EXPECT_NE(h.row(6).find(" » S E L V A - T R I X « "), std::string::npos);
    EXPECT_NE(h.row(8).find("Selvatrix-Kursplaner Version 3.6"), std::string::npos);
}
