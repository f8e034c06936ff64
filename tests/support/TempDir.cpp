/*
 * Creates a uniquely named temporary folder and removes it with its contents on destruction.
 */
#include <stdlib.h>

#include <stdexcept>

#include "support/TestSupport.h"

namespace testing_support {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "loopline-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing here.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
