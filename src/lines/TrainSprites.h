#pragma once
// The pictures of one city's trains, by track, that the line's upgrade panel shows.
#include <string>
#include <vector>

struct TrainSprites {
    std::vector<std::string> Sprites;  // picture ids of the renderer
};
