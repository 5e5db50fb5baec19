// The same source must give the same bytes: render each sound twice into fresh folders and
// compare both with each other and with what the build wrote.

#include "sfx/asset_catalog.h"
#include "wav_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder that lives as long as the object. The process id keeps test programs running side
// by side apart, and the tag does so for folders within one process.
class TempFolder {
  public:
    explicit TempFolder(const std::string& tag)
        : path_(fs::temp_directory_path() /
                ("skyhop_sfx_" + std::to_string(::getpid()) + "_" + tag)) {
        // An earlier process with the same id may have left files behind, and these could pass for
        // new output.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code does not throw, since an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

  private:
    fs::path path_;
};

std::vector<std::string> catalogNames() {
    std::vector<std::string> names;
    for (const sfx::Asset& a : sfx::assets()) {
        names.push_back(a.name);
    }
    return names;
}

class RenderedTwice : public ::testing::TestWithParam<std::string> {};

TEST_P(RenderedTwice, GivesByteIdenticalFilesMatchingTheBuild) {
    const sfx::Asset* asset = nullptr;
    for (const sfx::Asset& a : sfx::assets()) {
        if (a.name == GetParam()) {
            asset = &a;
        }
    }
    // Stops here on an unknown name, before the pointer is used.
    ASSERT_NE(asset, nullptr);
    TempFolder first(asset->name + "_a");
    TempFolder second(asset->name + "_b");
    std::string error;
    ASSERT_TRUE(sfx::writeAsset(first.str(), *asset, error)) << error;
    ASSERT_TRUE(sfx::writeAsset(second.str(), *asset, error)) << error;

    auto a = WavFile::readBytes(first.str() + "/" + asset->relativePath());
    auto b = WavFile::readBytes(second.str() + "/" + asset->relativePath());
    auto built = WavFile::readBytes(std::string(SKYHOP_ASSETS_DIR) + "/" + asset->relativePath());
    ASSERT_TRUE(a && b && built);
    // A plain WAV header takes 44 bytes, so a longer file also holds samples.
    EXPECT_GT(a->size(), 44u);
    // Comparing inside EXPECT_TRUE keeps a failure to one line instead of printing both files'
    // bytes.
    EXPECT_TRUE(*a == *b) << asset->name << " differs between two renders";
    EXPECT_TRUE(*a == *built) << asset->name << " differs from the file the build wrote";
}

INSTANTIATE_TEST_SUITE_P(EverySound, RenderedTwice, ::testing::ValuesIn(catalogNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once, so the catalogue's names must keep to that.
                             return info.param;
                         });

TEST(AssetCatalog, RendersNothingForAnUnknownName) {
    EXPECT_FALSE(sfx::renderAsset("no_such_sound").has_value());
    std::string error;
    EXPECT_FALSE(sfx::writeAsset("/nonexistent", {"no_such_sound", sfx::AssetKind::EFFECT}, error));
    EXPECT_NE(error.find("no_such_sound"), std::string::npos);
}

TEST(AssetCatalog, ReportsAFolderItCannotWriteTo) {
    TempFolder blocked("blocked");
    // A plain file where the "sfx" folder should go.
    std::string file = blocked.str() + "/sfx";
    { std::ofstream(file) << "x"; }
    std::string error;
    // "click" is a known effect, so the blocked folder is what makes the write fail.
    EXPECT_FALSE(sfx::writeAsset(blocked.str(), {"click", sfx::AssetKind::EFFECT}, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
