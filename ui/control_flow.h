#pragma once
// How an error handler's decision leaves a running step. Each is caught
// exactly where the program resumes: the test that ran, the main loop, main.
// A file or directory test ends at once: with "not usable", or with "given
// up" when the user answered the drive prompt with Esc.
#include <stdexcept>
#include <type_traits>

#include "files/dos_error.h"

struct LeaveTest {
    bool given_up = false;
};
struct BackToMenu {};
struct EndProgram {};

enum class Decision { Retry, Skip, LeaveTest, GiveUpTest, BackToMenu, End };

// Runs a fallible step; on a DOS error `decide` (given its number) tells
// what to do: retry runs the step again, skip returns the step's default,
// the others leave by exception.
template <class Step, class Decide>
auto guarded(Step&& step, Decide&& decide) -> decltype(step()) {
    using Result = decltype(step());
    for (;;) {
        try {
            return step();
        } catch (const DosError& error) {
            switch (decide(error.number)) {
                case Decision::Retry:
                    continue;
                case Decision::Skip:
                    if constexpr (std::is_void_v<Result>)
                        return;
                    else if constexpr (std::is_default_constructible_v<Result>)
                        return Result{};
                    else  // no place of such a step is answered with a skip
                        throw std::logic_error("a step without a default result skipped");
                case Decision::LeaveTest:
                    throw LeaveTest{};
                case Decision::GiveUpTest:
                    throw LeaveTest{true};
                case Decision::BackToMenu:
                    throw BackToMenu{};
                case Decision::End:
                    throw EndProgram{};
            }
        }
    }
}
