/*
 * Checks how an animation picks its picture. Setup by name chooses the steps per picture and the
 * number of pictures; after that each update shows a sprite, chosen either from the controller's
 * step counter or, in back-and-forth mode, by moving one place along the list. The tests set the
 * counter, run one update and look up which picture the renderer holds.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "fx/simple_anim.h"
#include "play/game_controller.h"

#include <gtest/gtest.h>

#include <array>

namespace skyhop {
namespace {

class SimpleAnimTest : public ::testing::Test {
protected:
    engine::World world;
    // Stands in for the running scene's controller: only its step counter is read.
    GameController controller;
    // Sixteen, enough for the longest length that setup chooses in these tests.
    std::array<engine::Sprite, 16> pictures{};
    SimpleAnim* anim = nullptr;
    engine::SpriteRenderer* renderer = nullptr;

    void SetUp() override {
        GameController::instance = &controller;
        engine::GameObject* o = world.create("machine");
        renderer = o->addComponent<engine::SpriteRenderer>();
        anim = o->addComponent<SimpleAnim>();
        for (engine::Sprite& s : pictures) {
            anim->embedded1Spritres.push_back(&s);
            anim->fanSprites.push_back(&s);
        }
    }

    // Runs exactly one update with the counter at `timer` and gives the index of the shown
    // picture, found by address, or -1 when the sprite is none of them. Every call therefore also
    // moves a back-and-forth animation on.
    int shownAt(int timer) {
        controller.timer = timer;
        world.runUpdates();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (renderer->sprite == &pictures[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// The picture is timer / 20 modulo 2: 39 / 20 is 1, and 40 / 20 is 2, which wraps to 0.
TEST_F(SimpleAnimTest, EmbeddedMachineOneShowsEachPictureForTwentySteps) {
    anim->setup("embedded_machine_1");
    EXPECT_EQ(anim->frameRatio, 20);
    EXPECT_EQ(anim->totalFrames, 2);
    EXPECT_EQ(shownAt(0), 0);
    EXPECT_EQ(shownAt(19), 0);
    EXPECT_EQ(shownAt(20), 1);
    EXPECT_EQ(shownAt(39), 1);
    EXPECT_EQ(shownAt(40), 0);
}

TEST_F(SimpleAnimTest, SetupChoosesRatioAndLengthByName) {
    struct Case {
        const char* name;
        int ratio;
        int total;
    };
    for (const Case& c : {Case{"fan", 2, 5}, Case{"embedded_machine_2", 2, 12},
                          Case{"embedded_machine_3", 2, 16}}) {
        // Belongs to no object and has no sprites: setup has to work from the name alone.
        SimpleAnim fresh;
        fresh.setup(c.name);
        EXPECT_EQ(fresh.animName, c.name);
        EXPECT_EQ(fresh.frameRatio, c.ratio) << c.name;
        EXPECT_EQ(fresh.totalFrames, c.total) << c.name;
    }
    // A name that setup does not know leaves a single picture at ratio 1.
    SimpleAnim other;
    other.setup("pipe");
    EXPECT_EQ(other.animName, "pipe");
    EXPECT_EQ(other.frameRatio, 1);
    EXPECT_EQ(other.totalFrames, 1);
}

TEST_F(SimpleAnimTest, FanFollowsTheControllerTimer) {
    anim->setup("fan");
    EXPECT_EQ(shownAt(9), 4);
    EXPECT_EQ(shownAt(10), 0);
    // Asked twice at the same step, the fan stays on the same picture: the counter decides, not
    // the number of updates.
    EXPECT_EQ(shownAt(10), 0);
}

TEST_F(SimpleAnimTest, BackAndForthTurnsAtBothEnds) {
    anim->frames = anim->fanSprites;
    anim->frameRatio = 1;
    anim->totalFrames = 3;
    anim->forwardBackwardFrames = true;
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
        // The counter stays at 0, so only the updates move the animation. Each end is shown twice
        // before it turns, which makes a cycle of six for three pictures: 0, 1, 2, 2, 1, 0.
        shown.push_back(shownAt(0));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1}));
}

} // namespace
} // namespace skyhop
