#pragma once
// The one shared random generator; seedable so that runs repeat.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Uniform integer from lo to hi, both included.
    int IntInclusive(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    // Uniform real from lo to hi.
    float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
