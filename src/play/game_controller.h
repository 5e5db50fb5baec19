#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "play/street_scenery.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Camera;
struct Sprite;
} // namespace engine

namespace skyhop {

class ContinuePopup;
class LevelController;
class OutOfLivesPopup;
class PauseMenu;
class PlayerCharacter;
class SimpleButton;
class TextComponent;
class Tile;
class TryAgainPopup;

// The controller of the "game" scene: it builds the level chunks the character plays on (one
// hand-made level in normal play, an endless chain of chunks with a parallel chain of background
// chunks in endless play), creates the player character, keeps the coin and life counters and
// carries out the ends of an attempt. Every world element reaches the character, the current
// chunk and the platform groups through `instance`.
//
// Templates are held by their registered names; an empty name is no template.
class GameController : public engine::Behaviour {
public:
    // In endless play the current chunk and the next one exist ahead of the character.
    static constexpr int LEVELS_AHEAD = 2;
    // One chunk behind the current one stays active; the one before it is deactivated.
    static constexpr int LEVELS_BEHIND = 1;
    static constexpr double TIME_SCALE = 1.35;
    // Fixed step of the scene on which the music starts.
    static constexpr int MUSIC_START_STEP = 43;

    static const std::array<const char*, 50> levelNames;
    static const std::array<const char*, 8> chunkNames;
    static const std::array<const char*, 18> backgroundNames;

    // The controller of the running scene, or nullptr.
    static GameController* instance;
    // Written by finishGame; survives the reload of the scene. True: the next start keeps the
    // music playing.
    static bool hasRestarted;

    std::string flying_enemy_pref;
    std::string walker_pref;
    std::string character_new_pref;
    std::string coin_pref;
    std::string life_pref;
    // Shadow pieces; entries 0-4 under platform groups, 4-6 in the street's shadow band.
    std::vector<std::string> shadows_pref;
    // Tile templates looked up by name with getTilePrefab.
    std::vector<std::string> prefabs;
    std::vector<const engine::Sprite*> backgroundCrackSprites;
    std::vector<const engine::Sprite*> backgroundDecalSprites;
    std::vector<const engine::Sprite*> backgroundDecoSprites;
    std::string tile_background_pref;
    std::string platformNumber_pref;
    std::string wallCoverBackground_pref;
    std::string endScreenMenu_pref;
    engine::ObjectRef endScreenMenu;
    // A second camera that draws into a texture for the blend effect; it gets the texture and
    // the normal zoom before the first update.
    engine::Ref<engine::Camera> cameraGrabPass;
    // How far the camera sits below a platform's height; a level may change it.
    float cameraYCharacterOffset = 15;
    // 0, or the step of the camera's pan up to the end screen.
    int cameraPanningTimer = 0;
    // Fade-in counter of the end-screen buttons; 0 = idle.
    int bottomButtonsTimer = 0;
    engine::ObjectRef coinCounter;
    engine::ObjectRef lifeCounter;
    engine::Ref<TextComponent> coinText;
    engine::Ref<TextComponent> lifeText;
    // The pause button.
    engine::Ref<SimpleButton> cogButton;
    // Opens the maker's store page; shown only on the end screen.
    engine::Ref<SimpleButton> tarnwickButton;
    engine::Ref<PauseMenu> pauseMenu;
    engine::Ref<TryAgainPopup> tryAgainPopup;
    engine::Ref<OutOfLivesPopup> outOfLivesPopup;
    engine::Ref<ContinuePopup> continuePopup;
    // The steering hint.
    engine::ObjectRef tutorialAnimation;
    // Carries the danger sign; looked up at every endless landing, so it is held, not searched.
    engine::ObjectRef dangerSignal;
    bool lazyStarted = false;
    // Level chunks in creation order; never destroyed during a run.
    std::vector<engine::Ref<LevelController>> levels;
    int currentLevel = 0;
    engine::Ref<LevelController> level;
    engine::Ref<PlayerCharacter> character;
    std::vector<engine::Ref<LevelController>> backgrounds;
    int currentBackground = 0;
    // World point where the start cell of the next chunk is placed.
    float lastLevelPosX = 0;
    float lastLevelPosY = 0;
    float lastBackgroundPosX = -40;
    // The first tile of every platform group of every chunk, in creation order; a group's
    // position here is its indexTileGroup.
    std::vector<std::shared_ptr<Tile>> tileGroups;
    bool hasReachedGameEndingPlatform = false;
    int totalWalkersStomped = 0;
    bool hasWatchedVideoAd = false;
    // Fixed steps since the scene started.
    int timer = 0;
    // Continues paid with coins in this run.
    int nContinue = 0;
    bool tutorialFading = false;
    float tutorialOpacity = 1;
    // 0 until a continue; then the fixed steps since the last continue, from 1.
    int continueTimer = 0;
    // The lamps, cars and shadow band of the street below the level.
    StreetScenery streetScenery;

    ~GameController() override;

    // The counters show the store's coin and life totals.
    void updateCoinCounter();
    void updateLifeCounter();
    void pauseGame();
    void unpauseGame();
    // End-of-run bookkeeping before the scene is reloaded (restart) or left.
    void finishGame(bool restart);
    // Creates the end screen above the view and starts the camera's pan up to it.
    void exitToScoreScreen();
    // Puts a new character back on the platform group it last stood on.
    void continueGame(bool fromPaying);
    // The template of `prefabs` with this name; none for "-" or a name it does not hold.
    std::optional<std::string> getTilePrefab(const std::string& name) const;
    // Moves a background chunk so that its start row lies on the start row of the playing chunk
    // it overlaps.
    void positionBackground(LevelController& background);
    // The street's part of a fixed step; runs after the camera's update of the same step: the
    // street is laid out once the camera has been placed, then moved every step.
    void sceneryStep();

    // Created: makes sure the progress store exists, builds the first chunks and the character.
    void awake() override;
    // Before the first update: the end-screen button and the pause menu hidden, the grab
    // camera's texture, the stomp count, the steering hint.
    void start() override;
    // Every fixed step: the scene's timers, the deferred start-up, the hint fade, the music.
    void fixedUpdate() override;
    // Every frame: the pause button and the back key, then the endless advance.
    void update() override;
    // The application lost or regained the foreground: the pause menu may open.
    void onApplicationPause(bool paused) override;

private:
    void createNextLevel(int levelNumber);
    void createNextBackground();
    void lazyStart();
    void endlessAdvance();
    void handleInput();
    bool flowPopupOpen() const;
    void fadeTutorial();
    void fadeBottomButtons();
    void traceChunk(const LevelController& chunk, int index, float x, float y,
                    bool background) const;
    bool endlessMode() const;
};

} // namespace skyhop
