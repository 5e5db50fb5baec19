#pragma once

#include <cstdint>
#include <string>

namespace skyhop {

// The one narrow door through which the game reaches everything outside itself: the advertising
// service, the native companion (share panel, exit question), the game-services account and the
// system's web browser. Each is looked up as a service of the current world when called; an
// absent one makes the call do nothing, so the game runs the same with or without them.
//
// All members are static and are called on the main thread only.
class GameServices {
public:
    // An interstitial has been asked to show and has not yet closed or failed.
    static bool InterstitialAdIsDisplayed;
    // A rewarded video has been asked to show and has not yet closed or failed.
    static bool RewardedAdIsDisplayed;
    // The maker's page in the app store: a setting, empty when not configured.
    static std::string moreTarnwickURL;

    // --- Adverts -------------------------------------------------------------------------------
    // Asks the service to load an interstitial; the unit is the service's own choice.
    static void LoadAd(const std::string& adUnitId);
    static bool IsAdLoaded();
    // Sets InterstitialAdIsDisplayed, then asks the service to show the interstitial.
    static void ShowAd();
    // Sets RewardedAdIsDisplayed and clears the reward of the previous video, then asks the
    // service for a video. Without a service the request fails on the next main-loop drain.
    static void ShowRewardedAd();
    // Whether a rewarded video could be shown now (the popups grey their watch buttons if not).
    static bool IsRewardedVideoAvailable();
    // Either kind of advert covers the screen.
    static bool AdIsDisplayed();

    // --- Companion, account, system ------------------------------------------------------------
    // The companion asks whether to quit; confirming calls the title screen's Quit by name.
    static void ShowExitConfirm();
    static void SocialShare(const std::string& service, const std::string& message);
    // No screenshot is taken: the request is the same as SocialShare's.
    static void SocialShareWithScreenshot(const std::string& service, const std::string& message);
    // The three flags have no effect.
    static void GenericShare(const std::string& message, bool takeScreenShot, bool addScreenShot,
                             bool withReward);
    static bool IsPlayerSignedIn();
    // The result is not awaited.
    static void SubmitScore(const std::string& leaderboardId, std::int64_t score);
    // The account shows its leaderboard overview, whatever the identifier.
    static void ShowLeaderboard(const std::string& leaderboardId);
    // Reports the achievement as complete (progress 100), under the account's skip rules.
    static void ReportAchievement(const std::string& achievementId);
    static void ShowAchievements();
    // Opens moreTarnwickURL in the system's browser, when it is configured.
    static void OpenMoreTarnwick();
};

} // namespace skyhop
