#pragma once
// Uniform random numbers in [0, 1), seeded once per program start.
#include <cstdint>
#include <random>
#include <vector>

class Random {
  public:
    virtual ~Random() = default;
    virtual void seed(std::uint32_t value) = 0;
    virtual double uniform() = 0;
};

// Made from the engine's own bits, so every standard library gives the same numbers.
class EngineRandom : public Random {
  public:
    void seed(std::uint32_t value) override { engine_.seed(value); }
    double uniform() override { return static_cast<double>(engine_()) / 4294967296.0; }

  private:
    std::mt19937 engine_{5489u};
};

// A fixed sequence for tests, repeated from the start when it runs out.
class SequenceRandom : public Random {
  public:
    explicit SequenceRandom(std::vector<double> values) : values_(std::move(values)) {}
    void seed(std::uint32_t) override {}
    double uniform() override {
        if (values_.empty()) return 0.0;
        double value = values_[next_ % values_.size()];
        ++next_;
        return value;
    }

  private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};
