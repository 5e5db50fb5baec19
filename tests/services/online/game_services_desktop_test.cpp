/*
 * Drives the desktop account and companion through the same static calls the game makes, then
 * looks at the stored data and at the screens that appear in the world. Sign-in, the opening of
 * views and their closing are checked after a frame has run, so most steps here are a call, a
 * `frame()` and a search with `screen`. The fixtures build on one another: account and scene
 * first, then a companion with recorded clipboard and browser, then an open exit question. The
 * last test replaces the hand-made services with the installed set.
 */
#include "services_fixture.h"

#include "content/services_views_templates.h"
#include "engine/core/world.h"
#include "engine/io/memory_settings_backend.h"
#include "engine/io/settings_store.h"
#include "services/account_view.h"
#include "services/achievements.h"
#include "services/desktop_companion.h"
#include "services/desktop_services.h"
#include "services/exit_confirm_dialog.h"
#include "services/game_services.h"
#include "services/game_services_wrapper.h"
#include "services/google_signout_listener.h"
#include "services/house_advertising_service.h"
#include "services/local_game_services_account.h"
#include "services/native_message_receiver.h"
#include "services/share_toast.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <memory>
#include <string>
#include <vector>

using skyhop::DesktopCompanion;
using skyhop::GameServices;
using skyhop::LocalGameServicesAccount;

namespace {

// The order matters: the achievements view lists its rows in it, and tests reach rows by index,
// such as row 2 for `id_master`.
const std::vector<LocalGameServicesAccount::Achievement> CATALOGUE = {
    {"id_jailbreak", "JAILBREAK"}, {"id_activist", "ACTIVIST"}, {"id_master", "POGO MASTER"}};
constexpr const char* BOARD = "board_top";

// The desktop's account and companion with their screens, over a scene that stands still
// beneath the screens.
class DesktopServicesTest : public skyhop_test::ServicesFixture {
protected:
    // The view templates are registered before a test can open a view. `scene` is a plain root
    // object whose active state tells whether a screen has stopped the game beneath it.
    DesktopServicesTest() {
        skyhop::registerServicesViewTemplates(world);
        account = makeAccount();
        scene = world.create("scene");
    }

    // Each account made here shares `accountBackend`, so a second one finds what the first has
    // saved, as in a new run of the game.
    LocalGameServicesAccount* makeAccount() {
        return LocalGameServicesAccount::create(world, accountBackend, CATALOGUE, BOARD);
    }
    // `Init` only asks; the answer comes on the main loop, so without the frame the player would
    // still be signed out.
    void signIn() {
        skyhop::GameServicesWrapper::Init();
        frame();
    }
    std::vector<std::string> rows(const skyhop::AccountView& view) const {
        std::vector<std::string> texts;
        for (const auto& row : view.rows) {
            texts.push_back(row->getStringValue());
        }
        return texts;
    }
    // The first root holding a T decides the answer. If that root is destroyed but still listed,
    // the screen counts as closed and the result is null.
    template <class T> T* screen() const {
        for (engine::GameObject* root : world.roots()) {
            if (T* found = root->getComponentInChildren<T>()) {
                return root->destroyed() ? nullptr : found;
            }
        }
        return nullptr;
    }

    // Separate from the store behind `sound.settings`, which lets a test tell the account's data
    // from the game's progress.
    std::shared_ptr<engine::MemorySettingsBackend> accountBackend =
        std::make_shared<engine::MemorySettingsBackend>();
    LocalGameServicesAccount* account = nullptr;
    engine::GameObject* scene = nullptr;
};

TEST_F(DesktopServicesTest, TheLocalPlayerIsSignedInAFrameAfterTheIntroAsks) {
    EXPECT_FALSE(GameServices::IsPlayerSignedIn());
    skyhop::GameServicesWrapper::Init();
    EXPECT_FALSE(GameServices::IsPlayerSignedIn()) << "the sign-in answers on the main loop";
    frame();
    EXPECT_TRUE(GameServices::IsPlayerSignedIn());
}

TEST_F(DesktopServicesTest, CompletedAchievementsAreKeptInTheAccountsOwnStore) {
    GameServices::ReportAchievement("id_activist");
    // A report made while signed out is dropped and not kept for later, so the same achievement is
    // reported again after the sign-in.
    EXPECT_FALSE(account->achievementComplete("id_activist")) << "stored while signed out";
    signIn();
    GameServices::ReportAchievement("id_activist");
    EXPECT_TRUE(account->achievementComplete("id_activist"));
    EXPECT_EQ(accountBackend->stored().count("achievement id_activist"), 1u) << "not saved";
    EXPECT_TRUE(sound.settings->entries().empty()) << "written into the game's progress";

    world.destroy(&account->gameObject());
    frame();
    // The old account went with its object, so the pointer is replaced; what the new one knows can
    // have come only from the backend.
    account = makeAccount();
    EXPECT_TRUE(account->achievementComplete("id_activist")) << "lost with a new run";
}

TEST_F(DesktopServicesTest, AnUnknownAchievementIsDroppedWithAWarning) {
    signIn();
    GameServices::ReportAchievement("id_nothing");
    EXPECT_FALSE(account->achievementComplete("id_nothing"));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

TEST_F(DesktopServicesTest, TheTopScoresBoardKeepsTheTenBestDistinctScores) {
    signIn();
    // Thirteen submissions hold twelve distinct scores, as 40 comes twice. When 33 arrives the
    // board already has ten, so 1 drops out; the final 2 is below the tenth score, 3, and never
    // gets in.
    for (int score : {5, 40, 12, 40, 3, 90, 7, 66, 1, 18, 25, 33, 2}) {
        GameServices::SubmitScore(BOARD, score);
    }
    // A score for a board other than the configured one must not reach the list, although 1000
    // would lead it.
    GameServices::SubmitScore("another board", 1000);
    EXPECT_EQ(account->topScores(),
              (std::vector<std::int64_t>{90, 66, 40, 33, 25, 18, 12, 7, 5, 3}));
}

TEST_F(DesktopServicesTest, TheAchievementsViewListsEveryAchievementAndMarksTheCompleteOnes) {
    signIn();
    GameServices::ReportAchievement("id_master");
    GameServices::ShowAchievements();
    frame();
    auto* view = screen<skyhop::AccountView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleText->getStringValue(), "ACHIEVEMENTS 1/3");
    EXPECT_EQ(rows(*view), (std::vector<std::string>{"JAILBREAK", "ACTIVIST", "POGO MASTER"}));
    // Row 2 is the completed achievement and row 0 an open one. Comparing the red channel is
    // enough to tell the two colours apart only while they differ in red.
    EXPECT_EQ(view->rows[2]->color.r, view->highlightColor.r);
    EXPECT_EQ(view->rows[0]->color.r, view->dimColor.r);
    EXPECT_FALSE(scene->activeInHierarchy());
    // `view` must not be used after this click and the next frame, because closing destroys it;
    // the test searches the world again instead.
    click(view->closeButton->gameObject());
    frame();
    EXPECT_EQ(screen<skyhop::AccountView>(), nullptr);
    EXPECT_TRUE(scene->activeInHierarchy());
}

TEST_F(DesktopServicesTest, TheLeaderboardViewRanksTheScoresAndTheBackKeyClosesIt) {
    // The view opens for a signed-out player too and shows a single line in place of the ranking.
    GameServices::ShowLeaderboard(BOARD);
    frame();
    auto* view = screen<skyhop::AccountView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(rows(*view), (std::vector<std::string>{"NO SCORES YET"}));
    pressBack();
    frame();
    ASSERT_EQ(screen<skyhop::AccountView>(), nullptr);

    signIn();
    GameServices::SubmitScore(BOARD, 12);
    GameServices::SubmitScore(BOARD, 120);
    // The identifier does not choose the board here: "any" still brings up the scores sent to
    // `BOARD`.
    GameServices::ShowLeaderboard("any");
    frame();
    view = screen<skyhop::AccountView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleText->getStringValue(), "TOP SCORES");
    EXPECT_EQ(rows(*view), (std::vector<std::string>{"1  PLAYER  120", "2  PLAYER  12"}));
}

// Both calls come within one frame, before the first view has had a frame to itself. The test
// requires one view to remain but does not say which.
TEST_F(DesktopServicesTest, OneServiceScreenAtATime) {
    GameServices::ShowAchievements();
    GameServices::ShowLeaderboard(BOARD);
    frame();
    int views = 0;
    for (engine::GameObject* root : world.roots()) {
        views += root->getComponentInChildren<skyhop::AccountView>() ? 1 : 0;
    }
    EXPECT_EQ(views, 1);
}

// The desktop companion, with the clipboard and the browser replaced by recorders.
class DesktopCompanionTest : public DesktopServicesTest {
protected:
    DesktopCompanionTest() {
        companion = DesktopCompanion::create(world);
        // The error text is filled in on success as well, so the companion has to go by the
        // returned flag and not by the text.
        companion->copyText = [this](const std::string& text, std::string& error) {
            copied.push_back(text);
            error = "no clipboard here";
            return clipboardWorks;
        };
        companion->openAddress = [this](const std::string& url, std::string&) {
            opened.push_back(url);
            return true;
        };
    }

    DesktopCompanion* companion = nullptr;
    std::vector<std::string> copied;
    std::vector<std::string> opened;
    bool clipboardWorks = true;
};

TEST_F(DesktopCompanionTest, SharingCopiesTheMessageAndSaysSoInAToast) {
    GameServices::SocialShareWithScreenshot("x", "Can anyone beat 31 at SkyHop?");
    EXPECT_EQ(copied, (std::vector<std::string>{"Can anyone beat 31 at SkyHop?"}));
    // The toast is looked for without running a frame, so sharing has to create it at once.
    auto* toast = screen<skyhop::ShareToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text->getStringValue(), DesktopCompanion::COPIED_TEXT);
    EXPECT_TRUE(scene->activeInHierarchy()) << "a toast must not stop the game";
    // Converts the toast's lifetime to frames at 60 a second; the cast drops a fraction, and two
    // more frames give the toast time to go.
    frames(static_cast<int>(skyhop::ShareToast::SECONDS * 60) + 2);
    EXPECT_EQ(screen<skyhop::ShareToast>(), nullptr);
}

TEST_F(DesktopCompanionTest, AShareThatCannotBeCopiedSaysSo) {
    clipboardWorks = false;
    GameServices::SocialShare("", "Just got 4 at SkyHop!");
    auto* toast = screen<skyhop::ShareToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text->getStringValue(), DesktopCompanion::NOT_COPIED_TEXT);
    EXPECT_EQ(logCount("share: the message could not be copied (no clipboard here)"), 1);
    // A second share while the first toast is still up has to replace it, leaving one after the
    // frame.
    GameServices::SocialShare("", "again");
    frame();
    int toasts = 0;
    for (engine::GameObject* root : world.roots()) {
        toasts += root->getComponentInChildren<skyhop::ShareToast>() ? 1 : 0;
    }
    EXPECT_EQ(toasts, 1) << "toasts pile up";
}

// A stand-in title screen that answers "Quit" by name, as the phone's companion calls it.
class DesktopExitTest : public DesktopCompanionTest {
protected:
    // The receiver is in place before the question opens, so "Yes" has someone to call. Fatal
    // assertions cannot be used in a constructor, which is why each test checks `dialog` for null
    // first.
    DesktopExitTest() {
        engine::GameObject* title = world.create(DesktopCompanion::TITLE_SCREEN_OBJECT);
        title->addComponent<skyhop::NativeMessageReceiver>()->on(
            "Quit", [this](const std::string&) { ++quits; });
        GameServices::ShowExitConfirm();
        frame();
        dialog = screen<skyhop::ExitConfirmDialog>();
    }

    int quits = 0;
    skyhop::ExitConfirmDialog* dialog = nullptr;
};

TEST_F(DesktopExitTest, YesCallsTheTitleScreensQuitByName) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(scene->activeInHierarchy());
    click(dialog->yesButton->gameObject());
    frame();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(scene->activeInHierarchy());
}

TEST_F(DesktopExitTest, NoAndTheBackKeyOnlyCloseTheQuestion) {
    ASSERT_NE(dialog, nullptr);
    click(dialog->noButton->gameObject());
    frame();
    EXPECT_EQ(screen<skyhop::ExitConfirmDialog>(), nullptr);
    // The first dialog is gone, so the back key needs a new one. `dialog` still holds the old
    // address and is not used again.
    GameServices::ShowExitConfirm();
    frame();
    ASSERT_NE(screen<skyhop::ExitConfirmDialog>(), nullptr);
    pressBack();
    frame();
    EXPECT_EQ(screen<skyhop::ExitConfirmDialog>(), nullptr);
    EXPECT_EQ(quits, 0);
}

TEST_F(DesktopCompanionTest, OnlyTheConfiguredStorePageIsOpened) {
    GameServices::OpenMoreTarnwick();
    // With no store address configured this is refused, although the same address is accepted once
    // it has been set below. Of the five attempts only the last one opens a page.
    companion->openUrl("https://example.org/store");
    GameServices::moreTarnwickURL = "https://example.org/store";
    companion->openUrl("https://elsewhere.example/");
    companion->openUrl("file:///etc/passwd");
    GameServices::OpenMoreTarnwick();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/store"}));
}

TEST_F(DesktopCompanionTest, InstallingTheDesktopServicesWiresEveryServiceAndItsSettings) {
    // The hand-made account and companion make way first, and the frame lets their removal finish
    // before the installed ones arrive. `account` and `companion` are not valid after this.
    world.destroy(&account->gameObject());
    world.destroy(&companion->gameObject());
    frame();
    // These values have to be stored before `install`, because it is what carries them into the
    // static fields checked below.
    sound.settings->setString("store page url", "https://example.org/maker");
    sound.settings->setString("achievement_activist", "CgkIactivist000001");
    sound.settings->setInt(skyhop::GoogleSignoutListener::AUTO_SIGN_IN_KEY, 0);
    skyhop::DesktopServices::install(world, accountBackend);
    EXPECT_NE(world.service<skyhop::AdvertisingService>(), nullptr);
    EXPECT_NE(world.service<skyhop::NativeCompanion>(), nullptr);
    EXPECT_NE(world.service<skyhop::GameServicesAccount>(), nullptr);
    EXPECT_EQ(GameServices::moreTarnwickURL, "https://example.org/maker");
    EXPECT_EQ(skyhop::Achievements::achievements[skyhop::Achievements::SKYHOP_STOMP_100_ENEMIES],
              "CgkIactivist000001");
    EXPECT_FALSE(skyhop::GoogleSignoutListener::autoSignIn);
    // A true result shows that the installation also created the listener object and that it
    // answers this message by name.
    EXPECT_TRUE(skyhop::NativeMessageReceiver::send(world, "GoogleSignoutListener",
                                                    "ActivateAutoSignIn", ""));

    // The installed account starts signed out, and a report made before signing in would be
    // dropped.
    signIn();
    skyhop::Achievements::report(skyhop::Achievements::SKYHOP_STOMP_100_ENEMIES);
    auto* local =
        dynamic_cast<LocalGameServicesAccount*>(world.service<skyhop::GameServicesAccount>());
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->achievementComplete("CgkIactivist000001"));
    std::vector<LocalGameServicesAccount::AchievementState> states = local->achievementStates();
    ASSERT_EQ(states.size(), 17u);
    EXPECT_EQ(states[3].title, "BOUNCE ON YOUR FRIEND");
    // One achievement was reported, so the complete entry shows that index 5 belongs to it and
    // that the configured identifier replaced the built-in one.
    EXPECT_TRUE(states[5].complete);
}

} // namespace
