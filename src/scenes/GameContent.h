#pragma once
// The content of the game's scenes, read from the content folder the first time a scene needs
// it and kept for the rest of the run: loading a scene again reads no file.
#include <filesystem>
#include <optional>
#include <vector>

#include "scenes/CityContent.h"
#include "scenes/WorldMapContent.h"

class GameContent {
  public:
    explicit GameContent(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // cities/city00.json .. city11.json. Throws ContentError; a failed read keeps nothing.
    const std::vector<CityContent>& Cities();
    // map.json, whose landmark groups are checked against the cities' attractions.
    const WorldMapContent& Map();
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::optional<std::vector<CityContent>> cities_;
    std::optional<WorldMapContent> map_;
};
