#pragma once
// The picture of a simulation: cash on a log scale and the level against game time, the
// milestones marked, drawn with the game's own canvas into a PNG file.
#include <string>

struct SimulationResult;

inline constexpr int kPlotWidth = 1600, kPlotHeight = 1000;

// Throws std::runtime_error when the file cannot be written.
void WriteBalancePlot(const SimulationResult& result, const std::string& title,
                      const std::string& path);
