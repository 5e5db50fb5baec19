/*
 * Holds the player's progress in memory and mirrors it to the settings store under text keys.
 * Waking runs init, which claims the static instance, loads the stored values and then lets the
 * launch options override some of them. Totals are kept in fields and written on each change,
 * whereas per-level coins, picked-up cells and unlocks have no field and are read from the store
 * whenever they are asked for.
 */
#include "services/global_settings.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/settings_store.h"
#include "services/character_names.h"
#include "services/launch_options.h"

#include <algorithm>

namespace skyhop {

GlobalSettings* GlobalSettings::instance = nullptr;

namespace {
constexpr const char* TOTAL_COINS = "total coins";
constexpr const char* TOTAL_LIVES = "total lives";
constexpr const char* LEVEL_SELECTED = "level selected";
constexpr const char* CHARACTER_SELECTED = "character selected";
constexpr const char* ENDLESS_MODE = "endless mode";
constexpr const char* HAS_SEEN_TUTORIAL = "has seen tutorial";
constexpr const char* VIDEO_RECORDING = "video recording";
// The first character can never be locked.
constexpr const char* ALWAYS_UNLOCKED = "lox";
} // namespace

GlobalSettings* GlobalSettings::create(engine::World& world) {
    engine::GameObject* object = world.create("global settings");
    object->setPersistent(true);
    return object->addComponent<GlobalSettings>();
}

GlobalSettings::~GlobalSettings() {
    // A second store never became the instance, so its destruction must leave the pointer to the
    // first one alone.
    if (instance == this) {
        instance = nullptr;
    }
}

void GlobalSettings::awake() {
    init();
}

void GlobalSettings::init() {
    // A later store stops here and keeps its default field values; readers are meant to go through
    // `instance`.
    if (instance) {
        return;
    }
    world().time().targetFrameRate = 60;
    engine::logDebug("GlobalSettings init");
    instance = this;
    engine::GameObject* root = &gameObject();
    // The store may sit on a child object, so the persistent mark goes to the top of its tree. An
    // object made by create has no parent and is simply marked again.
    while (root->parent()) {
        root = root->parent();
    }
    root->setPersistent(true);
    if (!store()) {
        engine::logWarning("no settings store: progress is kept in memory only");
    }

    totalCoins = storedInt(TOTAL_COINS);
    engine::SettingsStore* s = store();
    // The key's presence tells a first start from a player who has run out: a stored 0 stays 0,
    // while a missing key gives 10 lives and is written at once. storedInt would return 0 for
    // both.
    if (s && s->hasKey(TOTAL_LIVES)) {
        totalLives = s->getInt(TOTAL_LIVES, 0);
    } else {
        totalLives = STARTING_LIVES;
        storeInt(TOTAL_LIVES, STARTING_LIVES);
        save();
    }
    levelSelected = storedInt(LEVEL_SELECTED);
    characterSelected = storedInt(CHARACTER_SELECTED);
    endlessMode = storedInt(ENDLESS_MODE) == 1;
    hasSeenTutorial = storedInt(HAS_SEEN_TUTORIAL);
    videoRecordingOn = storedInt(VIDEO_RECORDING) != 0;
    // Must come after the loads above, which would otherwise overwrite the command line's choices.
    applyLaunchOptions();
}

void GlobalSettings::applyLaunchOptions() {
    const LaunchOptions* launch = world().service<LaunchOptions>();
    if (!launch) {
        return;
    }
    if (launch->level > 0) {
        // Launch levels count from 1 and indices from 0: level 1 gives index 0, and level 99 is
        // cut to 50 and gives index 49. Zero and negative levels are ignored.
        levelSelected = std::min(launch->level, TOTAL_LEVELS_PLUS_EXTREME) - 1;
        endlessMode = false;
    }
    // Checked after the level, so when both are given the run is endless and the level stays
    // selected.
    if (launch->endless) {
        endlessMode = true;
    }
}

// Changes `holding` only on a press or release, so a value set by the touch buttons lasts until
// the next such event.
void GlobalSettings::update() {
    const engine::Input* input = world().service<engine::Input>();
    if (!input) {
        return;
    }
    if (input->getMouseButtonDown(0)) {
        holding = true;
    } else if (input->getMouseButtonUp(0)) {
        holding = false;
    }
}

engine::SettingsStore* GlobalSettings::store() const {
    return world().service<engine::SettingsStore>();
}

int GlobalSettings::storedInt(const std::string& key) const {
    const engine::SettingsStore* s = store();
    return s ? s->getInt(key, 0) : 0;
}

void GlobalSettings::storeInt(const std::string& key, int value) {
    if (engine::SettingsStore* s = store()) {
        s->setInt(key, value);
    }
}

void GlobalSettings::save() {
    if (engine::SettingsStore* s = store()) {
        s->save();
    }
}

// The texts built here and in the next three functions are the saved format: changing one would
// cut players off from progress already stored under it.
std::string GlobalSettings::coinsCollectedKey(int levelIndex) {
    return "coins collected lvl" + std::to_string(levelIndex);
}

// Level 3, cell (12, 5) gives "3x12y5". The letters keep neighbouring numbers apart, so level 1
// with column 23 cannot share a key with level 12 and column 3.
std::string GlobalSettings::coinKey(int levelIndex, int xT, int yT) {
    return std::to_string(levelIndex) + "x" + std::to_string(xT) + "y" + std::to_string(yT);
}

std::string GlobalSettings::characterUnlockedKey(const std::string& characterName) {
    return "character unlocked" + characterName;
}

std::string GlobalSettings::levelUnlockedKey(int levelIndex) {
    return "level unlocked" + std::to_string(levelIndex);
}

int GlobalSettings::getCoinsCollectedInLevel(int levelIndex) const {
    return storedInt(coinsCollectedKey(levelIndex));
}

// A pickup in normal play updates the level's count, the cell's mark and the total under a single
// save. Endless pickups and spending touch only the total: adding -50 to 80 leaves 30. No lower
// limit is applied, so checking the balance is up to the caller.
void GlobalSettings::addCoinCollected(int coinsAdded, bool coinsFromLevel, int xT, int yT) {
    if (coinsFromLevel && !endlessMode) {
        storeInt(coinsCollectedKey(levelSelected),
                 getCoinsCollectedInLevel(levelSelected) + coinsAdded);
        storeInt(coinKey(levelSelected, xT, yT), 1);
    }
    totalCoins += coinsAdded;
    storeInt(TOTAL_COINS, totalCoins);
    save();
}

int GlobalSettings::getTotalCoinsInLevel(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= TOTAL_LEVELS_PLUS_EXTREME) {
        return 0;
    }
    return totalCoinsInLevel[static_cast<std::size_t>(levelIndex)];
}

void GlobalSettings::addLifeCollected(int livesAdded) {
    totalLives += livesAdded;
    storeInt(TOTAL_LIVES, totalLives);
    save();
}

bool GlobalSettings::getCharacterUnlocked(const std::string& characterName) const {
    return allCharactersUnlocked || storedInt(characterUnlockedKey(characterName)) == 1 ||
           characterName == ALWAYS_UNLOCKED;
}

void GlobalSettings::setCharacterUnlocked(const std::string& characterName) {
    storeInt(characterUnlockedKey(characterName), 1);
    save();
}

// Asks getCharacterUnlocked for each name, so the development switch makes this the full number of
// characters.
int GlobalSettings::getTotalCharactersUnlocked() const {
    return static_cast<int>(
        std::count_if(CHARACTER_NAMES.begin(), CHARACTER_NAMES.end(),
                      [this](const char* name) { return getCharacterUnlocked(name); }));
}

void GlobalSettings::clearData() {
    if (engine::SettingsStore* s = store()) {
        s->deleteAll();
        s->save();
    }
    // The fields are reset by hand because init will not run again for the live instance. The
    // lives key is now absent, so unless it is written before then, the next start stores the
    // starting lives again.
    levelSelected = 0;
    characterSelected = 0;
    endlessMode = false;
    hasSeenTutorial = 0;
    totalCoins = 0;
    totalLives = STARTING_LIVES;
}

int GlobalSettings::getCoinPresentInLevel(int levelIndex, int xT, int yT) const {
    return storedInt(coinKey(levelIndex, xT, yT));
}

// Covers indices 0 to 39; the levels at 40 to 49 are left out.
int GlobalSettings::getTotalCoinsInGame() const {
    int total = 0;
    for (int i = 0; i < TOTAL_LEVELS; ++i) {
        total += getTotalCoinsInLevel(i);
    }
    return total;
}

// Summed from the per-level counts, so it does not fall when coins are spent and leaves out
// endless pickups, unlike totalCoins. Each call makes 40 store reads.
int GlobalSettings::getTotalCoinsCollected() const {
    int total = 0;
    for (int i = 0; i < TOTAL_LEVELS; ++i) {
        total += getCoinsCollectedInLevel(i);
    }
    return total;
}

// The first level needs no stored key. For the others a stored 1 or the development switch is
// enough.
bool GlobalSettings::getLevelUnlocked(int i) const {
    if (i == 0) {
        return true;
    }
    if (storedInt(levelUnlockedKey(i)) == 1) {
        return true;
    }
    return allLevelsUnlocked;
}

void GlobalSettings::setLevelUnlocked(int i) {
    storeInt(levelUnlockedKey(i), 1);
}

} // namespace skyhop
