// The same source must give byte-identical sheets: two runs of the generator into fresh folders
// are compared file by file.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace art::test {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed again at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "skyhop_art_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempDir() {
        if (!path_.empty()) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Starts the generator writing into `out`, without a shell.
pid_t startGenerator(const fs::path& out) {
    std::string exe = SKYHOP_ART_EXE;
    std::string flag = "--out";
    std::string dir = out.string();
    char* argv[] = {exe.data(), flag.data(), dir.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

TEST(GeneratorDeterminismTest, TwoRunsWriteByteIdenticalFiles) {
    TempDir first;
    TempDir second;
    ASSERT_FALSE(first.path().empty());
    ASSERT_FALSE(second.path().empty());
    // Both runs at once: the comparison costs no more time than one run.
    const pid_t a = startGenerator(first.path());
    const pid_t b = startGenerator(second.path());
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_EQ(waitFor(a), 0);
    ASSERT_EQ(waitFor(b), 0);

    const auto one = readTree(first.path());
    const auto two = readTree(second.path());
    ASSERT_FALSE(one.empty());
    ASSERT_EQ(one.size(), two.size());
    for (const auto& [name, bytes] : one) {
        const auto other = two.find(name);
        ASSERT_NE(other, two.end()) << name << " written by one run only";
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
    EXPECT_EQ(one.count("sprites/index.tsv"), 1U);
    EXPECT_EQ(one.count("icon.png"), 1U);
}

} // namespace
} // namespace art::test
