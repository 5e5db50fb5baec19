#pragma once

#include "engine/core/component.h"
#include "services/account_view.h"
#include "services/game_services_account.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SettingsBackend;
class SettingsStore;
class World;
} // namespace engine

namespace skyhop {

// The desktop's game-services account: one local player, signed in a frame after the sign-in is
// asked for, whose completed achievements and top scores are kept in a store of their own in the
// data folder (apart from the game's progress, so clearing the progress leaves the account as
// it is). Its achievements and leaderboard screens are built from the templates named below.
// It lives on a root object that survives scene loads and is the world's GameServicesAccount
// while that object lives.
class LocalGameServicesAccount : public engine::Behaviour, public GameServicesAccount {
public:
    struct Achievement {
        std::string id;
        std::string title;
    };
    struct AchievementState {
        std::string title;
        bool complete = false;
    };

    static constexpr int TOP_SCORES = 10;
    // Under the data folder.
    static constexpr const char* FOLDER = "game services";
    static constexpr const char* PLAYER_NAME = "PLAYER";
    static constexpr const char* ACHIEVEMENTS_VIEW_TEMPLATE = "account_achievements_view";
    static constexpr const char* LEADERBOARD_VIEW_TEMPLATE = "account_leaderboard_view";
    // Followed by the count of completed ones, "ACHIEVEMENTS 3/17".
    static constexpr const char* ACHIEVEMENTS_TITLE = "ACHIEVEMENTS";
    static constexpr const char* LEADERBOARD_TITLE = "TOP SCORES";
    static constexpr const char* NO_SCORES_TEXT = "NO SCORES YET";
    // Stored keys: ACHIEVEMENT_KEY + identifier = 1 when complete; SCORE_KEY + rank (1 to
    // TOP_SCORES) = that score.
    static constexpr const char* ACHIEVEMENT_KEY = "achievement ";
    static constexpr const char* SCORE_KEY = "top score ";

    // A root object named "LocalGameServices" carrying an account over `backend` that knows
    // the achievements of `catalogue` and the board `leaderboardId`.
    static LocalGameServicesAccount* create(engine::World& world,
                                            std::shared_ptr<engine::SettingsBackend> backend,
                                            std::vector<Achievement> catalogue,
                                            std::string leaderboardId);

    LocalGameServicesAccount(std::shared_ptr<engine::SettingsBackend> backend,
                             std::vector<Achievement> catalogue, std::string leaderboardId);
    ~LocalGameServicesAccount() override;

    // In the catalogue's order.
    std::vector<AchievementState> achievementStates() const;
    // Highest first, at most TOP_SCORES.
    std::vector<std::int64_t> topScores() const;

    void authenticate() override;
    bool isSignedIn() const override { return signedIn_; }
    bool achievementComplete(const std::string& achievementId) const override;
    void reportAchievementProgress(const std::string& achievementId, double progress) override;
    void reportScore(const std::string& leaderboardId, std::int64_t score) override;
    void showLeaderboard() override;
    void showAchievements() override;

    // Created: becomes the world's game-services account.
    void awake() override;

protected:
    void detached() override;

private:
    bool known(const std::string& achievementId) const;
    void openView(const char* templateName, const std::string& title,
                  const std::vector<AccountView::Row>& rows);

    std::unique_ptr<engine::SettingsStore> store_;
    std::vector<Achievement> catalogue_;
    std::string leaderboardId_;
    bool signingIn_ = false;
    bool signedIn_ = false;
};

} // namespace skyhop
