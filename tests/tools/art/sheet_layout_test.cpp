// The sheets as the engine samples them: every region inside its sheet, no two regions touching,
// and a transparent pixel around each so that nearest-neighbour sampling never bleeds.

#include "png_file.h"
#include "sprite_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace art::test {
namespace {

constexpr int MAX_SHEET = 2048;

// Sheet names in the index are relative to the folder that holds index.tsv, so each resolves to a
// file path beside it.
std::string sheetPath(const std::string& sheet) {
    return (std::filesystem::path(builtIndexPath()).parent_path() / sheet).string();
}

class SheetLayoutTest : public ::testing::Test {
protected:
    // Runs anew before each test. A fatal failure here keeps the test body from running on a
    // partly read index.
    void SetUp() override {
        index_ = SpriteIndex::load(builtIndexPath());
        // The streamed front() is evaluated only when the assertion fails, so it is not called on
        // an empty vector.
        ASSERT_TRUE(index_.errors().empty()) << index_.errors().front();
        for (const auto& e : index_.entries()) {
            // These pointers reach into the entry vector of index_, so index_ must not be reloaded
            // or changed once the map is filled.
            byName_[e.sheet].push_back(&e);
        }
    }

    SpriteIndex index_;
    // Entries grouped by sheet let a test open each PNG once and compare only regions that share
    // it.
    std::map<std::string, std::vector<const SpriteIndex::Entry*>> byName_;
};

TEST_F(SheetLayoutTest, EveryRegionLiesInsideItsSheet) {
    for (const auto& [sheet, entries] : byName_) {
        const PngFile::Size size = PngFile::readSize(sheetPath(sheet));
        EXPECT_LE(size.width, MAX_SHEET) << sheet;
        EXPECT_LE(size.height, MAX_SHEET) << sheet;
        for (const SpriteIndex::Entry* e : entries) {
            // Right and bottom edges are exclusive: x 2040 with w 8 ends at 2048 and still fits a
            // sheet 2048 wide.
            EXPECT_TRUE(e->x >= 0 && e->y >= 0 && e->w > 0 && e->h > 0 &&
                        e->x + e->w <= size.width && e->y + e->h <= size.height)
                << e->name << " at " << e->x << "," << e->y << " " << e->w << "x" << e->h
                << " does not fit " << sheet << " (" << size.width << "x" << size.height << ")";
        }
    }
}

TEST_F(SheetLayoutTest, RegionsKeepAOnePixelGapBetweenThem) {
    for (const auto& [sheet, entries] : byName_) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const SpriteIndex::Entry& a = *entries[i];
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                // Clearance on one axis is enough. If a starts at x 0 with w 16, it covers columns
                // 0 to 15, so b may start at 17 but not at 16.
                const SpriteIndex::Entry& b = *entries[j];
                // With the gap, a grown by one pixel must still miss b.
                const bool apart = a.x + a.w + 1 <= b.x || b.x + b.w + 1 <= a.x ||
                                   a.y + a.h + 1 <= b.y || b.y + b.h + 1 <= a.y;
                EXPECT_TRUE(apart)
                    << a.name << " and " << b.name << " overlap or touch on " << sheet;
            }
        }
    }
}

TEST_F(SheetLayoutTest, PixelsAroundEveryRegionAreTransparent) {
    for (const auto& [sheet, entries] : byName_) {
        const Image img = PngFile::read(sheetPath(sheet));
        for (const SpriteIndex::Entry* e : entries) {
            int opaque = 0;
            // These two rows include the corners: a region at x 10 with w 4 is scanned from column
            // 9 to 14. The vertical loop below can therefore keep to the region's own rows.
            for (int x = e->x - 1; x <= e->x + e->w; ++x) {
                opaque += img.get(x, e->y - 1).a != 0;
                opaque += img.get(x, e->y + e->h).a != 0;
            }
            for (int y = e->y; y < e->y + e->h; ++y) {
                opaque += img.get(e->x - 1, y).a != 0;
                opaque += img.get(e->x + e->w, y).a != 0;
            }
            EXPECT_EQ(opaque, 0) << e->name << " on " << sheet;
        }
    }
}

TEST_F(SheetLayoutTest, PivotsLieWithinTheirRegions) {
    for (const auto& e : index_.entries()) {
        // Both ends are allowed. A NaN pivot, which std::stof can produce, fails too because its
        // comparisons are false.
        EXPECT_TRUE(e.pivotX >= 0.0F && e.pivotX <= 1.0F && e.pivotY >= 0.0F && e.pivotY <= 1.0F)
            << e.name << " pivot " << e.pivotX << " " << e.pivotY;
    }
}

} // namespace
} // namespace art::test
