/*
 * Feeds hand-built SDL events through one SdlEventTranslator and checks which PlatformEvents come
 * out, in what order and where. The helpers zero an SDL_Event and fill the fields a test needs;
 * the fixture's feed passes a list through the translator and returns the collected output. The
 * translator remembers the held button, the tracked finger, focus and the window size between
 * events, so the order inside a list matters. Expected positions are 640x1136 screen pixels with y
 * growing upwards, whereas SDL's coordinates grow downwards.
 */
#include "engine/platform/sdl_event_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::PlatformEvent;
using engine::SdlEventTranslator;
using Type = PlatformEvent::Type;

namespace {

// x and y are window pixels from the top-left. Passing SDL_TOUCH_MOUSEID as which imitates the
// mouse events SDL makes out of touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED data1 and data2 are the new width and height; the other window
// events used here leave them 0.
SDL_Event window(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// A 640x1136 screen in a 1000x1136 window: 180-pixel bars left and right.
class Translator : public ::testing::Test {
  protected:
    // The window is as high as the screen, so the scale is 1 and a window point maps to (x - 180,
    // 1136 - y).
    Translator() { translator.setWindowSize(1000, 1136); }

    std::vector<PlatformEvent> feed(std::initializer_list<SDL_Event> events) {
        std::vector<PlatformEvent> out;
        for (const SDL_Event& e : events) {
            translator.translate(e, out);
        }
        return out;
    }

    SdlEventTranslator translator{640, 1136};
};

::testing::AssertionResult is(const PlatformEvent& e, Type type, float x, float y) {
    // Positions come from float arithmetic, hence the tolerance instead of equality.
    if (e.type == type && std::abs(e.x - x) < 1e-3f && std::abs(e.y - y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "event " << static_cast<int>(e.type) << " at (" << e.x << ", " << e.y << ")";
}

TEST_F(Translator, TheLeftButtonIsThePointerInScreenPixelsFromTheBottomLeft) {
    // The press is on the picture's bottom-left corner and the release on its top-right one: 820 -
    // 180 = 640 and 1136 - 0 = 1136.
    auto out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 180, 1136), mouseMotion(500, 568),
                     mouseButton(SDL_MOUSEBUTTONUP, 820, 0), mouseMotion(500, 1000)});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(is(out[0], Type::PointerDown, 0, 0));
    EXPECT_TRUE(is(out[1], Type::PointerMove, 320, 568));
    EXPECT_TRUE(is(out[2], Type::PointerUp, 640, 1136));
    EXPECT_TRUE(is(out[3], Type::PointerMove, 320, 136)) << "the mouse moves while not held too";
}

TEST_F(Translator, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    // The last release comes from the real mouse, but no press was accepted before it, so it must
    // give nothing as well.
    auto out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 500, 568, SDL_BUTTON_RIGHT),
                     mouseButton(SDL_MOUSEBUTTONUP, 500, 568, SDL_BUTTON_RIGHT),
                     mouseButton(SDL_MOUSEBUTTONDOWN, 500, 568, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     mouseMotion(510, 568, SDL_TOUCH_MOUSEID),
                     mouseButton(SDL_MOUSEBUTTONUP, 510, 568, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     mouseButton(SDL_MOUSEBUTTONUP, 510, 568)});
    EXPECT_TRUE(out.empty()) << out.size() << " events; a release without a press included";
}

TEST_F(Translator, TheFirstFingerIsThePointerAndOthersAreIgnored) {
    // Finger 7 is followed until it lifts, and only then may finger 8 become the pointer. A height
    // of 0.25 is 284 pixels from the top, which is 1136 - 284 = 852 from the bottom.
    auto out =
        feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
              finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f),
              mouseMotion(900, 100), // a mouse cannot interfere while a finger is down
              finger(SDL_FINGERUP, 8, 0.8f, 0.8f), finger(SDL_FINGERUP, 7, 0.5f, 0.0f),
              finger(SDL_FINGERDOWN, 8, 0.5f, 1.0f)});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(is(out[0], Type::PointerDown, 320, 568));
    EXPECT_TRUE(is(out[1], Type::PointerMove, 320, 852));
    EXPECT_TRUE(is(out[2], Type::PointerUp, 320, 1136));
    EXPECT_TRUE(is(out[3], Type::PointerDown, 320, 0)) << "a new first finger after the release";
}

TEST_F(Translator, KeysGiveBackAndFullScreenAndRepeatsAreIgnored) {
    // Escape and Android's back key both give BackKey; the repeated Escape and the space bar give
    // nothing.
    auto out = feed(
        {key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_AC_BACK), key(SDLK_F11), key(SDLK_SPACE)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, Type::BackKey);
    EXPECT_EQ(out[1].type, Type::BackKey);
    EXPECT_EQ(out[2].type, Type::ToggleFullscreen);
}

TEST_F(Translator, FocusAndMinimiseAreReportedOnlyWhenTheyChangeSomething) {
    // The translator starts out focused, so the first gain is no change. Minimising after the loss
    // adds nothing, nor does restoring without focus, while minimising a focused window counts as
    // losing focus.
    auto out = feed({window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_FOCUS_LOST),
                     window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
                     window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_MINIMIZED)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, Type::FocusLost);
    EXPECT_EQ(out[1].type, Type::FocusGained);
    EXPECT_EQ(out[2].type, Type::FocusLost);
}

TEST_F(Translator, LosingFocusForgetsTheHeldButtonSoTheNextPressCounts) {
    // No PointerUp is sent for the interrupted press: FocusLost stands in for it, and the later
    // release finds nothing held.
    auto out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 500, 568), window(SDL_WINDOWEVENT_FOCUS_LOST),
                     window(SDL_WINDOWEVENT_FOCUS_GAINED), mouseButton(SDL_MOUSEBUTTONUP, 500, 568),
                     mouseButton(SDL_MOUSEBUTTONDOWN, 500, 568)});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_EQ(out[1].type, Type::FocusLost);
    EXPECT_EQ(out[2].type, Type::FocusGained);
    EXPECT_EQ(out[3].type, Type::PointerDown);
}

TEST_F(Translator, AResizedWindowChangesTheMapping) {
    // The scale is 320 / 640 = 0.5, so the picture is 320x568 with bars of 116 above and below.
    // Window y 400 is 284 below the picture's top, doubled to 568. The resize itself emits no
    // event.
    auto out = feed({window(SDL_WINDOWEVENT_SIZE_CHANGED, 320, 800), mouseMotion(160, 400)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(is(out[0], Type::PointerMove, 320, 568));
    EXPECT_FLOAT_EQ(translator.letterbox().y, (800 - 568) / 2.0f);
}

TEST_F(Translator, ClosingTheWindowIsQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto out = feed({quit});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::Quit);
}

} // namespace
