#pragma once

#include "engine/core/component.h"
#include "level/level_tables.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class SettingsStore;
class World;
struct Sprite;
} // namespace engine

namespace skyhop {

// The player's progress for the whole application run, written through to the engine's
// settings store the moment it changes. Created once, by the first scene that finds none, and
// kept across scene loads.
//
// Without a settings store in the world (some tests) the values live in memory only: reads give
// the defaults and writes are dropped.
class GlobalSettings : public engine::Behaviour {
public:
    static constexpr int STARTING_LIVES = 10;
    static constexpr int TOTAL_LEVELS = 40;
    static constexpr int TOTAL_LEVELS_PLUS_EXTREME = 50;

    // The one store of the application run, or nullptr before the first scene made it.
    static GlobalSettings* instance;

    // Development switches; they come with the store's scene object and are never stored.
    bool EDITOR_BUILD = false;
    bool allLevelsUnlocked = false;
    bool allCharactersUnlocked = false;

    int totalCoins = 0;
    int totalLives = 0;
    // The current or last endless run's score; -1 after leaving a run through the pause menu.
    int lastScore = 0;
    bool endlessMode = false;
    int levelSelected = 0;
    int characterSelected = 0;
    // Coins placed in each level, by level index.
    std::array<int, TOTAL_LEVELS_PLUS_EXTREME> totalCoinsInLevel = LEVEL_COINS;
    // The primary pointer is held down; the touch buttons set and read it too.
    bool holding = false;
    // The selected character's pictures, one entry per character index.
    std::vector<const engine::Sprite*> characterNormalSprites;
    std::vector<const engine::Sprite*> characterDeathSprites;
    std::vector<const engine::Sprite*> characterLimbSprites;
    int hasSeenTutorial = 0;
    bool videoRecordingOn = false;

    // A persistent root object named "global settings" carrying a new store, initialised.
    static GlobalSettings* create(engine::World& world);

    GlobalSettings() = default;
    ~GlobalSettings() override;

    // Reads the stored progress and becomes `instance`; does nothing while another store is the
    // instance. The play mode and level given on the command line then replace the stored ones
    // in memory (they are not written).
    void init();
    bool isEditorBuild() const { return EDITOR_BUILD; }

    int getCoinsCollectedInLevel(int levelIndex) const;
    // coinsAdded may be negative (spending); coinsFromLevel marks a pickup in the selected level,
    // which is remembered by its cell (xT, yT) in normal play.
    void addCoinCollected(int coinsAdded, bool coinsFromLevel, int xT, int yT);
    // 0 for an index outside the levels.
    int getTotalCoinsInLevel(int levelIndex) const;
    void addLifeCollected(int livesAdded);
    bool getCharacterUnlocked(const std::string& characterName) const;
    void setCharacterUnlocked(const std::string& characterName);
    int getTotalCharactersUnlocked() const;
    // Forgets every stored key and returns to the first-start values in memory.
    void clearData();
    // 1 when the coin of that cell of that level has been picked up, else 0.
    int getCoinPresentInLevel(int levelIndex, int xT, int yT) const;
    // Over the normal levels only.
    int getTotalCoinsInGame() const;
    int getTotalCoinsCollected() const;
    bool getLevelUnlocked(int i) const;
    // Stored without saving: the caller saves with the rest of its changes.
    void setLevelUnlocked(int i);
    bool getVideoRecordingSupported() const { return false; }

    static std::string coinsCollectedKey(int levelIndex);
    static std::string coinKey(int levelIndex, int xT, int yT);
    static std::string characterUnlockedKey(const std::string& characterName);
    static std::string levelUnlockedKey(int levelIndex);

    // Created: runs init().
    void awake() override;
    // Every frame: follows the primary pointer button into `holding`.
    void update() override;

private:
    engine::SettingsStore* store() const;
    int storedInt(const std::string& key) const;
    void storeInt(const std::string& key, int value);
    void save();
    void applyLaunchOptions();
};

} // namespace skyhop
