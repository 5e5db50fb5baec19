// Every input a fuzz target once failed on is kept under fuzz/regressions/<target>/; each must
// now pass through the target's entry function (which traps on a broken promise, and which the
// sanitizer build checks for memory and undefined-behaviour faults).

#include "fuzz_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Entry = int (*)(const std::uint8_t*, std::size_t);

std::vector<fs::path> keptInputs(const std::string& target) {
    fs::path folder = fs::path(SKYHOP_SOURCE_DIR) / "fuzz" / "regressions" / target;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Target {
    const char* name;
    Entry entry;
};

class FuzzRegressionTest : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegressionTest, EveryKeptCrasherNowPasses) {
    std::vector<fs::path> files = keptInputs(GetParam().name);
    ASSERT_FALSE(files.empty()) << "no kept inputs for " << GetParam().name;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::string bytes = bytesOf(file);
        EXPECT_EQ(
            GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest,
                         ::testing::Values(Target{"chunk_reader", skyhop::fuzz::readChunk}),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
