// The one reader of the files the game reads: plain files whole up to a limit, anything else
// refused at once with words saying what it is.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/SmallFile.h"
#include "support/OddFiles.h"
#include "support/TestSupport.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using engine::FileReadError;
using engine::ReadSmallFile;
using engine::ReadWholeSmallFile;
using testing_support::TempDir;

// Writes files of chosen sizes and kinds into a temporary directory and checks what the two
// readers make of them. ReadSmallFile returns up to the limit and reports through complete whether
// that was everything, while ReadWholeSmallFile throws FileReadError instead of returning a part.
// Refusals are checked by the words of the exception.
constexpr std::size_t kLimit = 1000;

TEST(SmallFileTest, APlainFileIsReadWholeUpToItsLimitAndNoFurther) {
    struct Case {
        std::size_t size;
        bool complete;
    } const cases[] = {{0, true},      {1, true},           {kLimit - 1, true},
                       {kLimit, true}, {kLimit + 1, false}, {5 * kLimit, false}};
    TempDir dir;
    const fs::path file = dir.path() / "f";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The same path serves every case, so trunc has to drop the longer content of an earlier
        // one.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(c.size, 'x');
        const engine::SmallFile got = ReadSmallFile(file, kLimit);
        EXPECT_EQ(got.complete, c.complete);
        // Past the limit the first 1000 bytes are still returned: 1001 and 5000 both give 1000.
        EXPECT_EQ(got.bytes, std::string(std::min(c.size, kLimit), 'x'));
        if (c.complete)
            EXPECT_EQ(ReadWholeSmallFile(file, kLimit), got.bytes);
        else
            EXPECT_THROW(ReadWholeSmallFile(file, kLimit), FileReadError);
    }
}

TEST(SmallFileTest, AFileThatClaimsNoSizeIsStillReadByItsBytes) {
    // Files under /proc report a size of 0, so a reader that trusted the reported size would
    // return nothing here.
    const engine::SmallFile got = ReadSmallFile("/proc/self/status", 1 << 16);
    EXPECT_NE(got.bytes.find("Name:"), std::string::npos);
}

TEST(SmallFileTest, EveryOddFileIsRefusedWithWhatItIs) {
    for (const testing_support::OddFile& odd : testing_support::OddFiles(kLimit)) {
        SCOPED_TRACE(odd.what);
        // A new directory for each kind keeps one odd file from getting in the way of the next.
        TempDir dir;
        const fs::path file = dir.path() / "f";
        std::ofstream(file) << "{}";
        odd.make(file);
        try {
            ReadWholeSmallFile(file, kLimit);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "read";
        } catch (const FileReadError& e) {
            EXPECT_NE(std::string(e.what()).find(odd.fault), std::string::npos) << e.what();
        }
    }
}

TEST(SmallFileTest, AFileItMayNotReadIsRefusedWithTheSystemsWords) {
    TempDir dir;
    const fs::path file = dir.path() / "f";
    std::ofstream(file) << "{}";
    // Root passes over permission bits, hence the unprivileged run below.
    fs::permissions(file, fs::perms::none);
    auto outcome = testing_support::RunUnprivileged(dir.path(), [&]() -> std::string {
        try {
            ReadWholeSmallFile(file, kLimit);
            return "read";
        } catch (const FileReadError& e) {
            return e.what();
        }
    });
    if (!outcome.skipReason.empty()) GTEST_SKIP() << outcome.skipReason;
    EXPECT_EQ(outcome.report, "Permission denied");
}

}  // namespace
