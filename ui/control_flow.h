#pragma once
// How an error handler's decision leaves a running step. Each is caught
// exactly where the program resumes: the test that ran, the main loop, main.
struct LeaveTest {};
struct BackToMenu {};
struct EndProgram {};

enum class Decision { Retry, Skip, LeaveTest, BackToMenu, End };
