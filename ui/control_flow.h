#pragma once
// How an error handler's decision leaves a running step. Each is caught
// exactly where the program resumes: the test that ran, the main loop, main.
// A file or directory test ends at once: with "not usable", or with "given
// up" when the user answered the drive prompt with Esc.
struct LeaveTest {
    bool given_up = false;
};
struct BackToMenu {};
struct EndProgram {};

enum class Decision { Retry, Skip, LeaveTest, GiveUpTest, BackToMenu, End };
