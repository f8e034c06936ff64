/*
 * Leaves the search for the content folder to the engine, passing nullopt.
 */
#include "platform/desktop/ContentDir.h"
#include "support/TestSupport.h"

namespace testing_support {

std::filesystem::path ContentDir() {
    return engine::FindContentDir(std::nullopt);
}

}  // namespace testing_support
