/*
 * Keeps one local player's completed achievements and best scores in a settings store and shows
 * them as rows of a view built from a template. Reports are dropped until the work queued by
 * authenticate() has signed the player in, while reading and showing need no sign-in. The store is
 * the only record: the lists are rebuilt from its keys on each call, and each accepted change is
 * saved at once.
 */
#include "services/local_game_services_account.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/account_view.h"

#include <algorithm>
#include <limits>

namespace skyhop {

LocalGameServicesAccount*
LocalGameServicesAccount::create(engine::World& world,
                                 std::shared_ptr<engine::SettingsBackend> backend,
                                 std::vector<Achievement> catalogue, std::string leaderboardId) {
    engine::GameObject* object = world.create("LocalGameServices");
    object->setPersistent(true);
    return object->addComponent<LocalGameServicesAccount>(std::move(backend), std::move(catalogue),
                                                          std::move(leaderboardId));
}

LocalGameServicesAccount::LocalGameServicesAccount(std::shared_ptr<engine::SettingsBackend> backend,
                                                   std::vector<Achievement> catalogue,
                                                   std::string leaderboardId)
    : store_(std::make_unique<engine::SettingsStore>(std::move(backend))),
      catalogue_(std::move(catalogue)), leaderboardId_(std::move(leaderboardId)) {}

// Defined here because the header only forward-declares SettingsStore, and unique_ptr needs the
// complete type to delete it.
LocalGameServicesAccount::~LocalGameServicesAccount() = default;

void LocalGameServicesAccount::awake() {
    world().setService<GameServicesAccount>(this);
}

void LocalGameServicesAccount::detached() {
    if (world().service<GameServicesAccount>() == this) {
        world().setService<GameServicesAccount>(nullptr);
    }
}

void LocalGameServicesAccount::authenticate() {
    // signingIn_ covers the time between the request and the queued work, so a second call in
    // between posts nothing.
    if (signedIn_ || signingIn_) {
        return;
    }
    signingIn_ = true;
    engine::Ref<LocalGameServicesAccount> self(this);
    world().queue().post([self] {
        if (LocalGameServicesAccount* account = self.get()) {
            account->signingIn_ = false;
            account->signedIn_ = true;
            engine::logDebug(std::string("Game services: signed in as ") + PLAYER_NAME);
        }
    });
}

bool LocalGameServicesAccount::known(const std::string& achievementId) const {
    return std::any_of(catalogue_.begin(), catalogue_.end(),
                       [&](const Achievement& a) { return a.id == achievementId; });
}

bool LocalGameServicesAccount::achievementComplete(const std::string& achievementId) const {
    return store_->getInt(ACHIEVEMENT_KEY + achievementId) == 1;
}

void LocalGameServicesAccount::reportAchievementProgress(const std::string& achievementId,
                                                         double progress) {
    // Partial progress is not stored: 99.9 is dropped, 100 marks the achievement complete.
    if (!signedIn_ || progress < 100) {
        return;
    }
    if (!known(achievementId)) {
        engine::logWarning("game services: no achievement has the identifier \"" + achievementId +
                           "\"; the report is dropped");
        return;
    }
    // Reporting a completed achievement again writes the same 1, so repeats change nothing.
    store_->setInt(ACHIEVEMENT_KEY + achievementId, 1);
    store_->save();
}

std::vector<std::int64_t> LocalGameServicesAccount::topScores() const {
    std::vector<std::int64_t> scores;
    for (int rank = 1; rank <= TOP_SCORES; ++rank) {
        std::string key = SCORE_KEY + std::to_string(rank);
        // The first missing rank ends the list, so the ranks must be stored without gaps;
        // reportScore() keeps this by writing them from 1 upwards.
        if (!store_->hasKey(key)) {
            break;
        }
        scores.push_back(store_->getInt(key));
    }
    return scores;
}

void LocalGameServicesAccount::reportScore(const std::string& leaderboardId, std::int64_t score) {
    if (!signedIn_) {
        return;
    }
    if (leaderboardId != leaderboardId_) {
        engine::logWarning("game services: no leaderboard has the identifier \"" + leaderboardId +
                           "\"; the score is dropped");
        return;
    }
    // The store takes an int, so with a 32-bit int 3000000000 becomes 2147483647. Clamping comes
    // before the duplicate search so that the search compares the value that would really be
    // stored.
    auto value = static_cast<std::int64_t>(std::clamp<std::int64_t>(
        score, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    std::vector<std::int64_t> scores = topScores();
    // Equal scores share one place: a second 50 leaves the list as it is.
    if (std::find(scores.begin(), scores.end(), value) != scores.end()) {
        return;
    }
    // Add, sort, then cut. With 100, 90, down to 10 stored, a 55 lands after the 60 and the 10
    // drops out; a 5 sorts last and is cut again, leaving the same ten.
    scores.push_back(value);
    std::sort(scores.begin(), scores.end(), std::greater<>());
    if (scores.size() > static_cast<std::size_t>(TOP_SCORES)) {
        scores.resize(TOP_SCORES);
    }
    // An insertion moves every lower score down a rank, so all ranks are rewritten, index 0 under
    // rank 1. The list never gets shorter, so no old key is left behind the last one.
    for (std::size_t i = 0; i < scores.size(); ++i) {
        store_->setInt(SCORE_KEY + std::to_string(i + 1), static_cast<int>(scores[i]));
    }
    store_->save();
}

std::vector<LocalGameServicesAccount::AchievementState>
LocalGameServicesAccount::achievementStates() const {
    std::vector<AchievementState> states;
    for (const Achievement& a : catalogue_) {
        states.push_back({a.title, achievementComplete(a.id)});
    }
    return states;
}

void LocalGameServicesAccount::showAchievements() {
    std::vector<AccountView::Row> rows;
    int complete = 0;
    for (const AchievementState& state : achievementStates()) {
        rows.push_back({state.title, state.complete});
        // Counted from the same states as the rows, so the title agrees with the list; an empty
        // catalogue gives 0/0.
        complete += state.complete ? 1 : 0;
    }
    openView(ACHIEVEMENTS_VIEW_TEMPLATE,
             std::string(ACHIEVEMENTS_TITLE) + " " + std::to_string(complete) + "/" +
                 std::to_string(rows.size()),
             rows);
}

void LocalGameServicesAccount::showLeaderboard() {
    std::vector<AccountView::Row> rows;
    std::vector<std::int64_t> scores = topScores();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // No full stop after the rank: the sprite-font text lowers it to sit under the line.
        rows.push_back(
            {std::to_string(i + 1) + "  " + PLAYER_NAME + "  " + std::to_string(scores[i]), true});
    }
    // Without scores the view gets one explanatory row, with its flag false, instead of an empty
    // list.
    if (rows.empty()) {
        rows.push_back({NO_SCORES_TEXT, false});
    }
    openView(LEADERBOARD_VIEW_TEMPLATE, LEADERBOARD_TITLE, rows);
}

void LocalGameServicesAccount::openView(const char* templateName, const std::string& title,
                                        const std::vector<AccountView::Row>& rows) {
    // Any open service screen blocks this one, an advert included, and the request is dropped
    // rather than kept for later.
    if (ServiceScreen::anyOpen(world())) {
        return;
    }
    engine::GameObject* root = world().instantiate(templateName);
    if (!root) {
        return;
    }
    auto* view = root->getComponentInChildren<AccountView>();
    if (!view) {
        engine::logWarning(std::string("template \"") + templateName +
                           "\" has no account view; nothing is shown");
        // The template has already been built in the world, so it has to be removed when it cannot
        // be used.
        world().destroy(root);
        return;
    }
    view->show(title, rows);
}

} // namespace skyhop
