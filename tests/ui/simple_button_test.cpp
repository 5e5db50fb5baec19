/*
 * Drives SimpleButton with pointer events through the input system and checks its down state, its
 * click, its picture and its sound. The fixture owns a world with a camera, a sound manager and,
 * unless a subclass declines it, the progress store. Its press, move and release helpers each turn
 * a world point into screen pixels and run one whole frame, so an expectation placed after a call
 * sees the state at the end of that frame. Parameterised suites cover the permissions that change
 * how a press may begin or end.
 */
#include "ui/simple_button.h"

#include "../audio/sound_test_world.h"

#include "audio/sound_manager.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "services/global_settings.h"
#include "ui/holding_flag.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using skyhop::SimpleButton;
using skyhop_test::SoundTestWorld;

namespace {

using engine::PlatformEvent;
using engine::Vec2;

// Counts the clicks a screen sees by polling a button in its own per-frame update.
class ClickCounter : public engine::Behaviour {
public:
    engine::Ref<SimpleButton> button;
    int clicks = 0;
    void update() override {
        // Nothing here remembers the last state, so a click left visible for two updates would be
        // counted twice.
        if (button && button->pressed) {
            ++clicks;
        }
    }
};

// Buttons under a camera at the origin that shows 320 x 568 units on the default 640 x 1136
// screen, so one unit is two pixels. The progress store and the sound manager are live, as in
// the game; pointer positions are given in world units.
class ButtonTest : public ::testing::Test {
protected:
    // The default collider is 40 x 20 around the button's position. For a button at the origin it
    // reaches from -20 to 20 across and from -10 to 10 up, so ON is its centre and OFF lies well
    // outside.
    static constexpr Vec2 ON{0, 0};
    static constexpr Vec2 OFF{100, 100};

    void SetUp() override {
        // The flag is reached through free functions and not through this fixture's world, so a
        // test that ends in the middle of a press could otherwise leave it set for the next one.
        skyhop::setPointerHolding(false);
        engine::GameObject* cameraObject = sound.world.create("camera");
        cameraObject->setLocalPosition({0, 0, -10});
        camera = cameraObject->addComponent<engine::Camera>();
        if (withStore()) {
            skyhop::GlobalSettings::create(sound.world);
        }
        skyhop::SoundManager::create(sound.world);
        sound.frame();
        up.name = "button up";
        downPicture.name = "button down";
    }

    // SetUp asks this before it builds the world's services, so a subclass can only choose by
    // overriding it, not by changing the world afterwards.
    virtual bool withStore() const { return true; }

    // The renderer and the collider go on before the SimpleButton, and the renderer already shows
    // the up picture, so a test can tell a picture change from the starting state. Pass false for
    // the collider to get a button with no hit area.
    SimpleButton* makeButton(Vec2 at = ON, bool collider = true) {
        engine::GameObject* object = sound.world.create("button");
        object->setLocalPosition({at.x, at.y, 0});
        object->addComponent<engine::SpriteRenderer>(&up);
        if (collider) {
            object->addComponent<engine::BoxCollider>(Vec2{40, 20});
        }
        auto* button = object->addComponent<SimpleButton>();
        button->spriteUp = &up;
        button->spriteDown = &downPicture;
        return button;
    }

    Vec2 toScreen(Vec2 world) const { return camera->worldToScreen(world); }
    // Runs one game frame. The events must go in after beginFrame and before the world updates, so
    // that the components see them in this same frame. With no events the frame still runs, and
    // the pointer stays as it was.
    void frame(std::vector<PlatformEvent> events = {}) {
        input.beginFrame();
        for (const PlatformEvent& e : events) {
            input.handle(e);
        }
        sound.frame();
    }
    void press(Vec2 at) {
        Vec2 s = toScreen(at);
        frame({{PlatformEvent::Type::PointerDown, s.x, s.y}});
    }
    void move(Vec2 to) {
        Vec2 s = toScreen(to);
        frame({{PlatformEvent::Type::PointerMove, s.x, s.y}});
    }
    void release(Vec2 at) {
        Vec2 s = toScreen(at);
        frame({{PlatformEvent::Type::PointerUp, s.x, s.y}});
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) {
            frame();
        }
    }
    // Counts trace lines that hold both the click's name and its volume of 0.8, so a click played
    // at another volume is not counted.
    int clickSounds() const {
        int n = 0;
        for (const std::string& line : sound.traced("sound")) {
            n += line.find("\"name\":\"click\",\"volume\":0.8") != std::string::npos ? 1 : 0;
        }
        return n;
    }
    static const engine::Sprite* shown(const SimpleButton* button) {
        return button->gameObject().getComponent<engine::SpriteRenderer>()->sprite;
    }

    SoundTestWorld sound;
    // Built from the world inside sound, so it has to be declared after it: members are
    // constructed in the order of declaration.
    engine::Input input{sound.world};
    engine::Camera* camera = nullptr;
    engine::Sprite up;
    engine::Sprite downPicture;
};

TEST_F(ButtonTest, APressAndReleaseOnTheButtonClicksForOneUpdateAfterTheRelease) {
    SimpleButton* button = makeButton();
    press(ON);
    EXPECT_TRUE(button->isDown());
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(shown(button), &downPicture);
    EXPECT_EQ(clickSounds(), 1);
    // Holding still for three frames must neither release the button nor repeat the sound, which
    // belongs to the moment it goes down.
    idle(3);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(clickSounds(), 1);
    release(ON);
    EXPECT_FALSE(button->isDown());
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(shown(button), &up);
    // The click lasts until the button's next update, so one empty frame is enough to clear it.
    idle(1);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, AScreenSeesEachClickOnceWhicheverOfTheTwoUpdatesFirst) {
    // One counter is created before the button and one after it, to have a reader on each side of
    // the button in the update order.
    auto* before = sound.world.create("screen before")->addComponent<ClickCounter>();
    SimpleButton* button = makeButton();
    auto* after = sound.world.create("screen after")->addComponent<ClickCounter>();
    before->button = button;
    after->button = button;
    for (int i = 0; i < 2; ++i) {
        press(ON);
        release(ON);
        // A counter that runs ahead of the button sees the click only in the frame after the
        // release, so frames must follow before the counts are compared. The second one would
        // expose a click that lingers.
        idle(2);
    }
    EXPECT_EQ(before->clicks, 2);
    EXPECT_EQ(after->clicks, 2);
}

TEST_F(ButtonTest, SlidingOffPopsTheButtonUpAndAReleaseOffItDoesNotClick) {
    SimpleButton* button = makeButton();
    press(ON);
    move(OFF);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(shown(button), &up);
    release(OFF);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, SlidingOffAndBackOnSoundsAgainAndTheReleaseOnItClicks) {
    SimpleButton* button = makeButton();
    press(ON);
    move(OFF);
    // The pointer is still held during these frames, so coming back continues the same press. The
    // sound count reaches 2 because the button goes down twice.
    idle(10);
    move(ON);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(clickSounds(), 2);
    release(ON);
    EXPECT_TRUE(button->isPressed());
}

// The expected goesDown decides everything the test checks: the down state, the sound, the picture
// and the final click.
struct SlideCase {
    const char* name;
    bool allowSlideFromOutside;
    bool goesDown;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonSlideTest : public ButtonTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(ButtonSlideTest, APressThatBeganElsewhereTakesTheButtonOnlyWhenAllowed) {
    SimpleButton* button = makeButton();
    button->allowSlideFromOutside = GetParam().allowSlideFromOutside;
    press(OFF);
    EXPECT_FALSE(button->isDown());
    move(ON);
    EXPECT_EQ(button->isDown(), GetParam().goesDown);
    EXPECT_EQ(clickSounds(), GetParam().goesDown ? 1 : 0);
    EXPECT_EQ(shown(button), GetParam().goesDown ? &downPicture : &up);
    release(ON);
    EXPECT_EQ(button->isPressed(), GetParam().goesDown);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Slide, ButtonSlideTest,
                         ::testing::Values(SlideCase{"allowed", true, true},
                                           SlideCase{"notAllowed", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, WithReleaseOutsideAPressThatBeganOnTheButtonClicksWhereverItEnds) {
    SimpleButton* button = makeButton();
    button->allowReleaseOutside = true;
    press(ON);
    // The press began on the button, so leaving it does not pop it up. That is also why only one
    // sound is expected.
    move(OFF);
    EXPECT_TRUE(button->isDown());
    release(OFF);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clickSounds(), 1);
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotHoldAButtonThePressDidNotBeginOn) {
    SimpleButton* button = makeButton();
    button->allowReleaseOutside = true;
    press(OFF);
    // Sliding in is allowed by default, so the button goes down here. Permission to release
    // outside depends on where the press began, so sliding off again still pops it up.
    move(ON);
    EXPECT_TRUE(button->isDown());
    move(OFF);
    EXPECT_FALSE(button->isDown());
    release(OFF);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, AnUnclickableButtonNeverGoesDownSoundsOrClicks) {
    SimpleButton* button = makeButton();
    button->setClickable(false);
    press(ON);
    // This point is still inside the collider, so the move also tries to take the button by
    // sliding, and that must fail as well.
    move({5, 0});
    EXPECT_FALSE(button->isDown());
    release({5, 0});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clickSounds(), 0);
    EXPECT_EQ(shown(button), &up);
}

struct UnclickableCase {
    const char* name;
    bool allowReleaseOutside;
    bool staysDown;
};

void PrintTo(const UnclickableCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonUnclickableTest : public ButtonTest,
                              public ::testing::WithParamInterface<UnclickableCase> {};

TEST_P(ButtonUnclickableTest, AButtonMadeUnclickableWhileHeldPopsUpUnlessItMayBeReleasedOutside) {
    SimpleButton* button = makeButton();
    button->allowReleaseOutside = GetParam().allowReleaseOutside;
    press(ON);
    // Only the field changes here, and the button reacts in its own update, so a frame has to pass
    // before the result is checked. If it stays down, the release that follows still clicks.
    button->clickable = false;
    idle(1);
    EXPECT_EQ(button->isDown(), GetParam().staysDown);
    release(ON);
    EXPECT_EQ(button->isPressed(), GetParam().staysDown);
}

INSTANTIATE_TEST_SUITE_P(Unclickable, ButtonUnclickableTest,
                         ::testing::Values(UnclickableCase{"popsUp", false, false},
                                           UnclickableCase{"releaseOutsideHolds", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, TwoOverlappingButtonsUnderOneTapBothGoDownAndBothClick) {
    SimpleButton* first = makeButton(ON);
    SimpleButton* second = makeButton({10, 5});
    // The second collider covers -10 to 30 across and -5 to 15 up, so (5, 2) lies inside both.
    // Neither button takes the press away from the other.
    press({5, 2});
    EXPECT_TRUE(first->isDown());
    EXPECT_TRUE(second->isDown());
    release({5, 2});
    EXPECT_TRUE(first->isPressed());
    EXPECT_TRUE(second->isPressed());
}

TEST_F(ButtonTest, AButtonWithoutAColliderNeverGoesDown) {
    SimpleButton* button = makeButton(ON, false);
    press(ON);
    EXPECT_FALSE(button->isDown());
    release(ON);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clickSounds(), 0);
}

TEST_F(ButtonTest, TheHitAreaIsTheColliderSeenThroughTheCamera) {
    camera->gameObject().setLocalPosition({300, 0, -10});
    // The camera's own position must land at the middle of the 640 x 1136 screen. If it did not,
    // the edge checks below would prove nothing about the hit area.
    ASSERT_EQ(toScreen({300, 0}), (Vec2{320, 568}));
    SimpleButton* button = makeButton({300, 0});
    // Half of the 40-unit width is 20, so 19 is just inside the right edge and 21 is just outside
    // it.
    press({300 + 19, 9});
    EXPECT_TRUE(button->isDown());
    move({300 + 21, 0});
    EXPECT_FALSE(button->isDown());
}

TEST_F(ButtonTest, ADeactivatedButtonDropsItsClickAndItsPress) {
    SimpleButton* button = makeButton();
    press(ON);
    release(ON);
    ASSERT_TRUE(button->isPressed());
    button->setActive(false);
    EXPECT_FALSE(button->isPressed());

    button->setActive(true);
    press(ON);
    ASSERT_TRUE(button->isDown());
    button->setActive(false);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(shown(button), &up);
    // The pointer is released and pressed again elsewhere while the button is inactive. Once
    // active, the button meets a release over itself without having gone down since, and this must
    // not count as a click.
    release(ON);
    press(OFF);
    button->setActive(true);
    release(ON);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, AButtonCreatedDuringAPressKnowsThePointerIsHeld) {
    // The button does not exist yet when the pointer goes down, so it must learn from shared
    // state, not from the event, that a press is in progress.
    press(OFF);
    SimpleButton* button = makeButton();
    move(ON);
    EXPECT_TRUE(button->isDown());
    release(ON);
    EXPECT_TRUE(button->isPressed());
}

TEST_F(ButtonTest, ResetDropsAClickNotYetActedOn) {
    SimpleButton* button = makeButton();
    press(ON);
    release(ON);
    button->reset();
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, AButtonWithoutASpriteRendererWorksWithoutAPictureChange) {
    SimpleButton* button = makeButton();
    auto* renderer = button->gameObject().getComponent<engine::SpriteRenderer>();
    // Stands at the origin under the ordinary button, so a single press reaches both. The ordinary
    // one still changes its picture, which shows that the press itself worked.
    engine::GameObject* bare = sound.world.create("bare");
    bare->addComponent<engine::BoxCollider>(Vec2{40, 20});
    auto* plain = bare->addComponent<SimpleButton>();
    plain->spriteDown = &downPicture;
    press(ON);
    EXPECT_TRUE(plain->isDown());
    EXPECT_EQ(plain->spriteRenderer, nullptr);
    EXPECT_EQ(renderer->sprite, &downPicture);
    release(ON);
    EXPECT_TRUE(plain->isPressed());
}

TEST_F(ButtonTest, ACloneKeepsItsPicturesAndPermissionsButNotItsPress) {
    SimpleButton* button = makeButton({0, 100});
    button->allowReleaseOutside = true;
    button->allowSlideFromOutside = false;
    press({0, 100});
    ASSERT_TRUE(button->isDown());
    // Cloned while the original is held, so a copied press would show at once. The copy moves to
    // the origin, 100 units away, so that releasing the original does not touch it.
    engine::GameObject* copy = sound.world.clone(button->gameObject());
    copy->setLocalPosition({0, 0, 0});
    auto* cloned = copy->getComponent<SimpleButton>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->isDown());
    EXPECT_EQ(cloned->spriteUp, &up);
    EXPECT_EQ(cloned->spriteDown, &downPicture);
    EXPECT_TRUE(cloned->allowReleaseOutside);
    EXPECT_FALSE(cloned->allowSlideFromOutside);
    release({0, 100});
    press(ON);
    EXPECT_TRUE(cloned->isDown());
    EXPECT_EQ(shown(cloned), &downPicture);
}

// Single screens may run before the progress store exists; the buttons then keep the flag
// between themselves.
class ButtonWithoutStoreTest : public ButtonTest {
protected:
    bool withStore() const override { return false; }
};

TEST_F(ButtonWithoutStoreTest, TheButtonsFollowThePointerThemselvesWithoutTheProgressStore) {
    ASSERT_EQ(skyhop::GlobalSettings::instance, nullptr);
    SimpleButton* button = makeButton();
    press(ON);
    EXPECT_TRUE(skyhop::pointerHolding());
    release(ON);
    EXPECT_FALSE(skyhop::pointerHolding());
    EXPECT_TRUE(button->isPressed());
    idle(1);
    EXPECT_FALSE(button->isDown());
    // This press misses the existing button but still has to set the shared flag, because the
    // button made next relies on it to accept the slide.
    press(OFF);
    SimpleButton* late = makeButton({10, 0});
    move({10, 0});
    EXPECT_TRUE(late->isDown());
}

} // namespace
