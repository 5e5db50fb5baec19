#pragma once

#include "engine/core/component.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace pugi {
class xml_node;
} // namespace pugi

namespace skyhop {

// Decides when an interstitial advert is shown. Its rules come from a small XML document fetched
// once per launch, so the frequency of adverts can change without a release and can differ per
// platform and per number of launches. Two modes: every so many finished games, or every so many
// seconds. Lives on a root object that survives scene loads; a second copy removes itself.
//
// The configuration address is a setting (see ServicesSettings); by convention its path is
// "/dev/skyhop/admob_config.xml" on the maker's server. Without an address nothing is fetched
// and the defaults below stay in force.
class AdsManager : public engine::Behaviour {
public:
    enum class AdsMode { TimeBased = 0, GameBased = 1 };
    enum class AdsDisplayMode { OnRestart = 0, OnEndScreen = 1 };

    static constexpr const char* SESSION_KEY = "sessionNumber";
    static constexpr double FETCH_TIMEOUT_SECONDS = 10;
    static constexpr std::size_t MAX_CONFIG_BYTES = 64 * 1024;
    // The clock counts from 1970-01-01 08:00:00 UTC, eight hours after the Unix epoch.
    static constexpr double CLOCK_ORIGIN_AFTER_EPOCH = 8 * 3600;

    // The live scheduler, or nullptr.
    static AdsManager* instance;

    // A root object named "AdsManager" carrying a scheduler; it removes itself if one is live.
    static AdsManager* create(engine::World& world);

    // The count of earlier launches: 0 on the first.
    int currentSession = 0;
    AdsMode mode = AdsMode::GameBased;
    AdsDisplayMode displayMode = AdsDisplayMode::OnEndScreen;
    bool isEnabled = true;
    // Games between adverts (GameBased) or seconds between adverts (TimeBased).
    int frequency = 3;
    // Games before the first advert (GameBased) or seconds after the start (TimeBased).
    int startThreshold = 2;
    // Games ended in this launch, as counted for adverts.
    int endOfGameCount = 0;
    // The clock when the scheduler started, with its fraction.
    double startTime = 0;
    // The clock, in whole seconds, of the last advert shown in TimeBased mode.
    double lastAdDisplayedTime = 0;
    // Seconds of game time between the decision and the showing.
    float delayBeforeDisplayingAd = 0;
    // Empty when created: the configured address is taken at creation.
    std::string adsConfigURL;
    // Matched against the "platform" of each block; a desktop reads the phone's rules.
    std::string platformFilter = "android";
    double fetchTimeoutSeconds = FETCH_TIMEOUT_SECONDS;
    // Seconds since the clock's origin; the system's clock unless replaced before creation.
    std::function<double()> clock;

    ~AdsManager() override;

    // A game has ended: with OnEndScreen, run the display check.
    void EndOfGame();
    // A restart was chosen: with OnRestart, run the display check.
    void RestartPressed();
    // Whether an advert would be due now; changes nothing and does not ask if one is loaded.
    bool ShouldLoadAd() const;
    // Requests an interstitial from the service when one would be due.
    void LoadAd();
    void ShowAd();
    void resetCounter() { endOfGameCount = 0; }
    int GetCurrentSession() const { return currentSession; }

    // Shows an advert (after the delay) when the rules say one is due and one is loaded.
    void DisplayAdsIfNeeded();

    // Applies a configuration document. Reading stops at the first problem, which is one warning:
    // what was assigned before it stays, and the start and frequency tables are not applied.
    // False when it stopped early.
    bool readConfiguration(const std::string& text);

    // The system's clock, in seconds since the clock's origin.
    static double systemClock();
    // The clock in whole seconds, as a 32-bit integer (truncated, and held within its range).
    static int wholeSeconds(double clockValue);

    // Created: counts the launch, starts the fetch and becomes the instance.
    void awake() override;

private:
    double now() const;
    bool gameRuleHolds() const;
    bool timeRuleHolds(int nowSeconds) const;
    void scheduleShow();
    void fetchConfiguration();
    // One applied "config" block; false when reading must stop.
    bool readBlock(const pugi::xml_node& config, std::map<int, int>& starts,
                   std::map<int, int>& frequencies);
};

} // namespace skyhop
