#pragma once
// The one shared random generator; seedable so that runs repeat. The standard fixes
// mt19937_64's output but not the distributions' (each library maps the raw numbers its own
// way), so the ranges are drawn here: the same seed gives the same game everywhere.
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }

    // Uniform integer from lo to hi, both included, without bias; reversed bounds are swapped.
    int IntInclusive(int lo, int hi) {
        if (lo > hi) std::swap(lo, hi);
        // Up to 2^32 values: the full int range is every 32-bit draw.
        const uint64_t count = static_cast<uint64_t>(int64_t{hi} - lo) + 1;
        if (count > UINT32_MAX) return static_cast<int>(static_cast<int64_t>(Draw32()) + INT32_MIN);
        // Lemire's multiply-and-shift: the high half of draw * count is the value; draws whose
        // low half falls in the first 2^32 mod count are refused, as they would favour the
        // smaller values.
        const auto n = static_cast<uint32_t>(count);
        uint64_t product = uint64_t{Draw32()} * n;
        if (static_cast<uint32_t>(product) < n) {
            const uint32_t refused = static_cast<uint32_t>(-n) % n;  // 2^32 mod n
            while (static_cast<uint32_t>(product) < refused) product = uint64_t{Draw32()} * n;
        }
        return static_cast<int>(lo + static_cast<int64_t>(product >> 32));
    }

    // Uniform float from lo up to but not including hi (from hi up to lo when reversed);
    // lo when the two are equal.
    float Range(float lo, float hi) { return Scale(gen_(), lo, hi); }

    // Where a raw 64-bit draw lands in Range(lo, hi): its top 24 bits are a fraction in [0, 1)
    // that every float holds exactly.
    static float Scale(uint64_t draw, float lo, float hi) {
        const double fraction = static_cast<double>(draw >> 40) * 0x1p-24;
        const auto r = static_cast<float>(lo + (static_cast<double>(hi) - lo) * fraction);
        // Rounding to float can reach hi itself (1 + (1 - 2^-24) is 2 in float).
        return r == hi && lo != hi ? std::nextafter(hi, lo) : r;
    }

  private:
    uint32_t Draw32() { return static_cast<uint32_t>(gen_() >> 32); }

    std::mt19937_64 gen_;
};

}  // namespace engine
