// Wrong codes wait, and never lock out: the 11th failure in a minute from
// one address waits, a new minute starts again, and a round-wide flood
// makes every failure wait.
#include "web/wrong_codes.h"

#include <gtest/gtest.h>

namespace {

const ClientAddress kPhone = *parse_client_address("192.168.1.20");
const ClientAddress kOtherPhone = *parse_client_address("192.168.1.21");

TEST(WrongCodes, TheEleventhFailureInAMinuteWaits) {
    WrongCodes codes;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(codes.failed(kPhone, 100 + i).count(), 0) << i;
    EXPECT_EQ(codes.failed(kPhone, 110), kFailureDelay);
    EXPECT_EQ(codes.failed(kPhone, 111), kFailureDelay);
    EXPECT_EQ(codes.failed(kOtherPhone, 111).count(), 0);
    // A minute after the first ones they no longer count.
    EXPECT_EQ(codes.failed(kPhone, 100 + 60 + 11).count(), 0);
    EXPECT_EQ(codes.in_last_hour(171), 14);
    EXPECT_EQ(codes.in_last_hour(100 + 3660), 0);
}

TEST(WrongCodes, AFloodOverTheRoundMakesEveryFailureWait) {
    WrongCodes codes;
    for (int i = 0; i < 100; ++i) {
        ClientAddress address = *parse_client_address("10.0." + std::to_string(i / 5) + "." + std::to_string(i));
        EXPECT_EQ(codes.failed(address, 200).count(), 0) << i;
    }
    EXPECT_FALSE(codes.round_limit_passed(200));
    EXPECT_EQ(codes.failed(kPhone, 201), kFailureDelay);
    EXPECT_TRUE(codes.round_limit_passed(201));
    EXPECT_EQ(codes.failed(kPhone, 200 + 61).count(), 0);
}

}  // namespace
