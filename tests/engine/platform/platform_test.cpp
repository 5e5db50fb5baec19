/*
 * Checks the clock and the two platforms that the engine can run on: a headless one on virtual
 * time and one built on SDL. Input reaches a platform as a quit() call, a signal or a pushed SDL
 * event, and pollEvents() turns it into PlatformEvents. The tests look at that list and at the
 * state the platform keeps beside it, such as quitRequested() and fullscreen().
 */
#include "engine/core/log.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/virtual_clock.h"
#include "engine/render/render_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

using engine::HeadlessPlatform;
using engine::PlatformEvent;

namespace {

TEST(VirtualClock, TimeMovesOnlyWhenWaitedForAndNeverBack) {
    engine::VirtualClock clock;
    EXPECT_EQ(clock.now(), 0);
    clock.sleepUntil(1.0 / 60);
    EXPECT_DOUBLE_EQ(clock.now(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(clock.now(), 1.0 / 60);
    // A time already passed must leave the clock where it is, at 1/60.
    clock.sleepUntil(0.001);
    EXPECT_DOUBLE_EQ(clock.now(), 1.0 / 60);
}

TEST(HeadlessPlatform, DrawsInSoftwareOnlyWhenAsked) {
    for (bool draw : {false, true}) {
        // Made anew in each round, because the platform takes the config by move.
        HeadlessPlatform::Config config;
        config.screenWidth = 320;
        config.screenHeight = 568;
        config.drawPixels = draw;
        HeadlessPlatform platform(std::move(config));
        EXPECT_EQ(platform.renderBackend().drawsPixels(), draw);
        EXPECT_EQ(platform.screenWidth(), 320);
        EXPECT_EQ(platform.screenHeight(), 568);
        EXPECT_EQ(platform.renderBackend().screenWidth(), 320);
    }
}

TEST(HeadlessPlatform, RunsOnVirtualTimeUnlessGivenAClock) {
    HeadlessPlatform platform({});
    double start = platform.now();
    platform.sleepUntil(start + 1.0 / 60);
    EXPECT_DOUBLE_EQ(platform.now(), start + 1.0 / 60);

    // Ignores waiting and always tells 42, so the result shows whether the platform uses the given
    // clock and not its virtual one.
    struct FixedClock : engine::Clock {
        double now() override { return 42; }
        void sleepUntil(double) override {}
    };
    HeadlessPlatform::Config config;
    // Held by a unique_ptr, so the clock passes to the config and moves on with it.
    config.clock = std::make_unique<FixedClock>();
    HeadlessPlatform fixed(std::move(config));
    fixed.sleepUntil(100);
    EXPECT_EQ(fixed.now(), 42);
}

TEST(HeadlessPlatform, QuitIsReportedOnceByTheNextPoll) {
    HeadlessPlatform platform({});
    std::vector<PlatformEvent> events;
    platform.pollEvents(events);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(platform.quitRequested());
    platform.quit();
    platform.pollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, PlatformEvent::Type::Quit);
    EXPECT_TRUE(platform.quitRequested());
    // Emptied first, so that an event reported a second time would show.
    events.clear();
    platform.pollEvents(events);
    EXPECT_TRUE(events.empty());
}

TEST(HeadlessPlatform, ATerminationSignalBecomesAQuit) {
    HeadlessPlatform platform({});
    struct sigaction current {};
    // With a null new action sigaction() only reads the current handler. The platform is created
    // before this, so any handler it brings in is already there.
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &current), 0);
    if (current.sa_handler == SIG_DFL) {
        GTEST_SKIP() << "SDL left SIGTERM alone here; raising it would end the test run";
    }
    // raise() returns only after the handler has run, so the very next poll can be expected to
    // report the quit.
    ASSERT_EQ(::raise(SIGTERM), 0);
    std::vector<PlatformEvent> events;
    platform.pollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, PlatformEvent::Type::Quit);
    EXPECT_TRUE(platform.quitRequested());
}

// SDL's dummy video driver (the tests run with it) makes windows that show nothing.
TEST(SdlPlatform, OpensAWindowForTheScreenAndTranslatesItsEvents) {
    // The icon path leads nowhere, and creation must succeed all the same. Logging to stderr is
    // off just for that call.
    engine::setLogToStderr(false);
    engine::SdlPlatform::Config config;
    config.screen = engine::PixelSize{320, 568};
    config.iconPath = "/nonexistent/icon.png";
    auto platform = engine::SdlPlatform::create(config);
    engine::setLogToStderr(true);
    ASSERT_NE(platform, nullptr) << SDL_GetError();
    EXPECT_EQ(platform->screenWidth(), 320);
    EXPECT_EQ(platform->screenHeight(), 568);
    EXPECT_TRUE(platform->renderBackend().drawsPixels());
    platform->setWindowTitle("Skyhop test");

    std::vector<PlatformEvent> events;
    platform->pollEvents(events); // whatever the window's creation queued
    // Needed for the exact count of two below.
    events.clear();
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_ESCAPE;
    // SDL copies the event into its queue, so a local variable is enough. Escape stands for the
    // back key and must come out ahead of the quit pushed after it.
    SDL_PushEvent(&back);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    platform->pollEvents(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, PlatformEvent::Type::BackKey);
    EXPECT_EQ(events[1].type, PlatformEvent::Type::Quit);
    EXPECT_TRUE(platform->quitRequested());

    events.clear();
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&f11);
    platform->pollEvents(events);
    // Only the first entry is checked, which leaves room for further events caused by the change
    // of window mode.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].type, PlatformEvent::Type::ToggleFullscreen);
    EXPECT_TRUE(platform->fullscreen()) << "F11 also toggles the window itself";
    // Leaves fullscreen by a direct call, the other way to change the mode besides the key.
    platform->setFullscreen(false);
    EXPECT_FALSE(platform->fullscreen());
}

} // namespace
