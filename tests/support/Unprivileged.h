#pragma once
// Running part of a test where permission bits apply. Root reads and writes whatever the bits
// say, so a test of "no permission" made as root proves nothing: the work runs in a child
// process as the user nobody when the test runs as root, as the test's own user otherwise.
#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

struct ChildOutcome {
    std::string skipReason;  // not empty: the child could not drop root's power
    std::string report;      // what `work` returned, or how the child failed
};

// Hands `folder` to the child's user, then runs `work` in the child and returns its report.
// The child must only report: the test's assertions belong to the parent.
ChildOutcome RunUnprivileged(const std::filesystem::path& folder,
                             const std::function<std::string()>& work);

}  // namespace testing_support
