#pragma once
// The best allocation a school can run: a project takes place only with at
// least its minimum of students, and which ones take place is a yes/no
// choice per project. The search branches on those choices; every step is
// a min-cost flow with the cancelled projects closed and the ones chosen to
// take place held at their minimum, which bounds every allocation below it.
// Among the choices it places as many students as possible within their
// wishes, then it has the least sum of rank costs.
#include <chrono>
#include <vector>

#include "tool/optimum/optimum_flow.h"

struct MinimumsResult {
    OptimumResult allocation;
    std::vector<bool> takes_place;  // project p at index p - 1: it has students
    bool proven_optimal = false;
    // How far the allocation may be above the optimum, as a share of it:
    // (found - bound) / bound, of the loss that counts every student left
    // unplaced above all rank costs; infinite while the bound is 0.
    double gap = 0;
    double seconds = 0;
    int steps = 0;  // flows solved
};

// Seconds since the search began, asked before every step.
class SearchClock {
  public:
    virtual ~SearchClock() = default;
    virtual double seconds() = 0;
};

class SteadySearchClock : public SearchClock {
  public:
    double seconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    }

  private:
    std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
};

// `minimums` per project; a minimum of 0 or 1 leaves the project no choice
// to make (it takes place with whoever comes), one above the maximum or
// above the students who wish the project cancels it. Once `clock` passes
// `time_limit_seconds` the search ends with the best allocation found, never
// one worse than where it started, and the gap to the bound it has proven.
MinimumsResult optimum_with_minimums(const OptimumInput& input, const std::vector<int>& minimums,
                                     double time_limit_seconds, SearchClock& clock);
MinimumsResult optimum_with_minimums(const OptimumInput& input, const std::vector<int>& minimums,
                                     double time_limit_seconds);
