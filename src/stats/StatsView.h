#pragma once
// The controls of the statistics panel, built by the scene and handed to the statistics: the
// panel and one value text per row, in the order of PlayerStats::Row.
#include <array>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct StatsView {
    static constexpr int kRows = 10;
    engine::GameObject* StatsPanel = nullptr;
    std::array<engine::Text*, kRows> values{};
};
