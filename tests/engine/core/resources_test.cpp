/*
 * Checks that resource names cannot lead outside the root directory, and that loading text reports
 * a refused, absent or oversized file as an empty optional.
 */
#include "engine/core/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using engine::Resources;
namespace fs = std::filesystem;

TEST(Resources, NamesThatLeaveTheRootAreRefused) {
    for (const char* bad :
         {"", "/etc/passwd", "../x", "levels/../../x", "a//b", "a\\b", "./a", "levels/"}) {
        EXPECT_FALSE(Resources::isSafeName(bad)) << bad;
    }
    for (const char* good :
         {"levels/lvl_1_dressed", "title screen frames/title_screen_07", "sfx/coin"}) {
        EXPECT_TRUE(Resources::isSafeName(good)) << good;
    }
}

TEST(Resources, LoadsTextByNameAndMissingYieldsNothing) {
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("skyhop_res_" + std::to_string(::getpid()));
    fs::create_directories(root / "levels");
    std::ofstream(root / "levels" / "chunk_2.xml") << "<level/>";
    Resources res(root.string());
    // The name goes without its extension; the loader finds chunk_2.xml.
    auto text = res.loadText("levels/chunk_2");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "<level/>");
    EXPECT_FALSE(res.loadText("levels/chunk_99").has_value());
    EXPECT_FALSE(res.loadText("../levels/chunk_2").has_value());
    // The file holds 8 bytes, over the cap of 3, so nothing comes back, not even a shortened text.
    EXPECT_FALSE(res.loadText("levels/chunk_2", 3).has_value()) << "size cap";
    fs::remove_all(root);
}
