/*
 * Checks a picture's path ahead of time and, as a separate step, draws a scene through
 * SceneRenderer onto a CairoCanvas and saves it as a PNG, with failures reported as exceptions.
 */
#include "app/Screenshot.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"

void CheckScreenshotPath(const std::string& path, const std::string& what) {
    namespace fs = std::filesystem;
    fs::path file(path);
    if (path.empty() || !file.has_filename() || fs::is_directory(file))
        throw std::runtime_error("the " + what + " needs a file name, not '" + path + "'");
    // A bare name such as `a.png` has an empty parent path, which here means the current folder.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw std::runtime_error("cannot write the " + what + " '" + path + "': no folder '" +
                                 folder.string() + "'");
    // An existing file must itself be writable; a new one needs write permission on its folder
    // instead.
    bool writable =
        fs::exists(file, ec) ? access(file.c_str(), W_OK) == 0 : access(folder.c_str(), W_OK) == 0;
    if (!writable)
        throw std::runtime_error("cannot write the " + what + " '" + path + "': not allowed");
}

void WriteScreenshot(const engine::Scene& scene, double realtime, int width, int height,
                     const std::string& path) {
    CairoCanvas canvas(width, height);
    SceneRenderer renderer;
    renderer.Draw(canvas, scene, realtime);
    if (!canvas.WritePng(path))
        throw std::runtime_error("cannot write the screenshot '" + path + "'");
}
