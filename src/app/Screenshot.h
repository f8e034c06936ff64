#pragma once
// Pictures of the screen without a window: a scene drawn as the window shows it, into a PNG file.
#include <string>

namespace engine {
class Scene;
}

// Throws std::runtime_error, one line, when the file's folder is missing or cannot be written
// to: checked before a long run rather than after it. `what` names the file in the message.
void CheckScreenshotPath(const std::string& path, const std::string& what = "screenshot");

// Draws `scene` at `realtime` onto a width x height picture (the portrait screen fitted and
// centred, as in the window) and writes it to `path`; throws std::runtime_error when it cannot.
void WriteScreenshot(const engine::Scene& scene, double realtime, int width, int height,
                     const std::string& path);
