/*
 * Builds the chunks of one game scene, brings in the player and carries the run through to its end
 * or its continuation. awake() sets up the shared state and the first chunks, and start() adjusts
 * the interface and the grab camera. From then on update() handles input and, in endless play,
 * adds a chunk for each one the player enters, while fixedUpdate() drives the timers, the fades
 * and the start of the music. A run ends through finishGame(), while continueGame() replaces the
 * player on the platform group it had reached. The lists of chunks only grow, so indexes into them
 * stay valid.
 */
#include "play/game_controller.h"

#include "audio/sound_manager.h"
#include "elements/crumble_platform.h"
#include "elements/falling_platform.h"
#include "elements/platform.h"
#include "elements/walker.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/continue_popup.h"
#include "frontend/out_of_lives_popup.h"
#include "frontend/pause_menu.h"
#include "frontend/transition_controller.h"
#include "frontend/try_again_popup.h"
#include "level/level_controller.h"
#include "level/level_tables.h"
#include "level/procedural_level_generator.h"
#include "level/tile.h"
#include "play/game_camera.h"
#include "play/player_character.h"
#include "services/achievements.h"
#include "services/ads_manager.h"
#include "services/game_services.h"
#include "services/global_settings.h"
#include "services/video_ad_reward.h"
#include "ui/main_camera.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <algorithm>

namespace skyhop {

GameController* GameController::instance = nullptr;
// Static, so it outlives the scene: finishGame() sets it and the next scene's awake() reads it to
// decide whether the music plays on.
bool GameController::hasRestarted = false;

const std::array<const char*, 50> GameController::levelNames = LEVEL_NAMES;

// The order matters: createNextLevel() draws from the first four names early in a run, from all
// eight in the middle and from the last four later on.
const std::array<const char*, 8> GameController::chunkNames{
    "chunk_2", "chunk_12", "chunk_3", "chunk_4", "chunk_9", "chunk_10", "chunk_8", "chunk_7",
};

const std::array<const char*, 18> GameController::backgroundNames{
    "back_1",  "back_2",  "back_3",  "back_4",  "back_5",  "back_6",
    "back_7",  "back_8",  "back_9",  "back_10", "back_11", "back_12",
    "back_13", "back_14", "back_15", "back_16", "back_17", "back_18",
};

namespace {

// These texts are the keys of stored values. Changing one would lose what players have already
// saved under it.
constexpr const char* TOTAL_STOMPED = "total stomped";
constexpr const char* HAS_SEEN_TUTORIAL = "has seen tutorial";
constexpr float TUTORIAL_FADE_STEP = 0.06f;
constexpr int BUTTON_FADE_STEPS = 30;
// The end screen is created this far above the view.
constexpr float END_SCREEN_HEIGHT = 1500;
constexpr float END_SCREEN_DEPTH = -5;
// The steering hint sits this far above the bottom of the view, but not below -150.
constexpr float TUTORIAL_HEIGHT = 110;
constexpr float TUTORIAL_LOWEST = -150;
// The grab camera's square picture, in pixels.
constexpr int GRAB_TEXTURE_SIZE = 512;

// A chunk whose object is gone counts as lying at x = 0.
float worldX(const engine::Ref<LevelController>& chunk) {
    engine::GameObject* object = chunk.object();
    return object ? object->position().x : 0;
}

} // namespace

GameController::~GameController() {
    if (instance == this) {
        instance = nullptr;
    }
}

// Read afresh on each call; without settings the game counts as normal play.
bool GameController::endlessMode() const {
    return GlobalSettings::instance && GlobalSettings::instance->endlessMode;
}

// The order matters here. The settings must exist before endlessMode() is asked, and the static
// counters must be reset before the first chunk is made, because they still hold the values of the
// previous run.
void GameController::awake() {
    if (!GlobalSettings::instance) {
        GlobalSettings::create(world());
    }
    GlobalSettings* settings = GlobalSettings::instance;
    if (settings && settings->EDITOR_BUILD) {
        settings->endlessMode = false;
    }
    instance = this;
    world().time().timeScale = TIME_SCALE;

    ProceduralLevelGenerator::platformNumber = 0;
    ProceduralLevelGenerator::platformYOffsetFromStart = 0;
    FallingPlatform::railings.clear();

    if (endlessMode()) {
        // Two chunks give the player one to stand on and one ahead, which is what endlessAdvance()
        // relies on. The level chunk comes first in each round because its background is aligned
        // to it.
        for (int i = 0; i < 2; ++i) {
            createNextLevel(0);
            createNextBackground();
        }
    } else {
        createNextLevel(settings ? settings->levelSelected : 0);
    }

    // Only for a first chunk that didn't bring a character of its own: one is made three cells to
    // the right of the chunk's start and two cells above it.
    if (!character && !levels.empty()) {
        if (LevelController* first = levels[0].get()) {
            first->createObject("character", first->relativeXStart + 3, first->relativeYStart + 2,
                                0, false);
        }
    }
    if (engine::GameObject* body = character.object()) {
        // The player must not stay a child of its chunk, since chunks are switched off once they
        // are left behind.
        body->setParent(nullptr, true);
    } else {
        engine::logWarning("the game scene has no player character (template \"" +
                           character_new_pref + "\")");
    }

    level = levels.empty() ? engine::Ref<LevelController>() : levels[0];
    updateCoinCounter();
    updateLifeCounter();
    if (settings) {
        settings->lastScore = 0;
    }
    if (AdsManager::instance) {
        AdsManager::instance->LoadAd();
    }
    // After a restart the music is left alone, so it runs on from one attempt to the next.
    if (!hasRestarted && SoundManager::instance) {
        SoundManager::instance->fadeOutMusic();
    }
    hasWatchedVideoAd = false;

    // What a rewarded video grants in this scene; the reward reaches us only while we exist.
    VideoAdReward::playScene = {&gameObject(),
                                [this] {
                                    // Passing false leaves nContinue as it is, so a continue
                                    // earned by a video isn't counted as a paid one.
                                    hasWatchedVideoAd = true;
                                    continueGame(false);
                                },
                                [this] {
                                    updateLifeCounter();
                                    // The run is closed as a restart before the transition begins,
                                    // so the next scene already finds hasRestarted set.
                                    finishGame(true);
                                    if (TransitionController* transition =
                                            TransitionController::instance) {
                                        transition->fadeIn(TransitionController::GAME);
                                    }
                                }};
}

void GameController::start() {
    if (SimpleButton* button = tarnwickButton.get()) {
        button->setActive(false);
    }
    if (PauseMenu* menu = pauseMenu.get()) {
        menu->gameObject().setActive(false);
    }
    const engine::Camera* camera = findMainCamera(world());
    float halfHeight = camera ? camera->halfHeight : engine::Camera::DEFAULT_HALF_HEIGHT;
    if (engine::Camera* grab = cameraGrabPass.get()) {
        // The grab camera takes over the main camera's half-height, so both show the same height
        // of the scene, though its picture is square.
        grab->halfHeight = halfHeight;
        grab->targetTexture =
            std::make_shared<engine::RenderTexture>(GRAB_TEXTURE_SIZE, GRAB_TEXTURE_SIZE);
    }
    if (const engine::SettingsStore* store = world().service<engine::SettingsStore>()) {
        totalWalkersStomped = store->getInt(TOTAL_STOMPED, 0);
    }
    engine::GameObject* hint = tutorialAnimation.get();
    if (!hint) {
        return;
    }
    if (GlobalSettings::instance && GlobalSettings::instance->hasSeenTutorial == 1) {
        hint->setActive(false);
        return;
    }
    hint->setActive(true);
    engine::Vec3 p = hint->localPosition();
    // With a half-height of 200 the hint lies at 110 - 200 = -90; with 300 the result would be
    // -190, so it is held at -150.
    p.y = std::max(TUTORIAL_HEIGHT - halfHeight, TUTORIAL_LOWEST);
    hint->setLocalPosition(p);
}

// Appends one chunk where the last one ended and moves the end on. Normal play takes the named
// level, with the number clamped into the list. Endless play ignores the number and mixes
// ready-made chunks with generated ones.
void GameController::createNextLevel(int levelNumber) {
    LevelController::isBackgroundChunk = false;
    bool fromXml = true;
    std::string name;
    if (!endlessMode()) {
        int index = std::clamp(levelNumber, 0, static_cast<int>(levelNames.size()) - 1);
        name = levelNames[static_cast<std::size_t>(index)];
    } else {
        // The upper bound of R is exclusive, so r is 0 to 3 and only a 0 asks for a ready-made
        // chunk. The first chunk of a run is generated in any case, because the list is still
        // empty.
        int r = world().random().R(0, 4);
        if (r == 0 && !levels.empty()) {
            int p = ProceduralLevelGenerator::platformNumber;
            // Up to platform 7 the index is 0 to 3, from 8 to 16 it is 0 to 7, and from 17 on it
            // is 4 to 7.
            int index = p <= 7 ? world().random().R(0, 4)
                               : (p <= 16 ? world().random().R(0, 8) : world().random().R(4, 8));
            name = chunkNames[static_cast<std::size_t>(index)];
        } else {
            fromXml = false;
        }
    }
    // Copies, because the trace needs the chunk's own start after creation, while the members move
    // on to the next one.
    float x = lastLevelPosX;
    float y = lastLevelPosY;
    engine::GameObject* object = LevelController::create(world(), fromXml, x, y, name);
    auto* chunk = object->getComponent<LevelController>();
    levels.emplace_back(chunk);
    traceChunk(*chunk, static_cast<int>(levels.size()) - 1, x, y, false);
    // The next chunk starts after this one's width plus a gap of two cells: a chunk from column 0
    // to 20 moves x on by 22 cells. Its end row gives the next start height, so one that ends
    // three rows higher lifts the next by three cells.
    lastLevelPosX +=
        static_cast<float>(chunk->relativeXEnd - chunk->relativeXStart) * LevelController::CELL +
        2 * LevelController::CELL;
    lastLevelPosY +=
        static_cast<float>(chunk->relativeYEnd - chunk->relativeYStart) * LevelController::CELL;
}

void GameController::createNextBackground() {
    // A static flag that has to be set while the chunk is being created and cleared straight
    // afterwards, so that level chunks aren't made as background.
    LevelController::isBackgroundChunk = true;
    const char* name = backgroundNames[static_cast<std::size_t>(
        world().random().R(0, static_cast<int>(backgroundNames.size())))];
    float x = lastBackgroundPosX;
    engine::GameObject* object = LevelController::create(world(), true, x, 0, name);
    LevelController::isBackgroundChunk = false;
    auto* chunk = object->getComponent<LevelController>();
    backgrounds.emplace_back(chunk);
    // The position must move on before positionBackground() runs, since that method uses it as the
    // right edge of the new background. Backgrounds are one cell apart.
    lastBackgroundPosX +=
        static_cast<float>(chunk->relativeXEnd - chunk->relativeXStart) * LevelController::CELL +
        LevelController::CELL;
    positionBackground(*chunk);
    // Read again, because the alignment has just changed the height from the 0 used at creation.
    engine::Vec3 p = object->position();
    float startY = p.y + LevelController::CELL * static_cast<float>(chunk->relativeYStart);
    traceChunk(*chunk, static_cast<int>(backgrounds.size()) - 1, x, startY, true);
}

// Brings the start row of the background to the height of a level chunk's start row. The chunk
// chosen is the furthest one, counted from the current chunk, that begins left of the background's
// right edge.
void GameController::positionBackground(LevelController& background) {
    int count = static_cast<int>(levels.size());
    int k = 0;
    // The newest chunk is left out: with three chunks and the current one at 0, the search can
    // reach index 1 but not 2.
    while (currentLevel + k + 1 < count - 1 &&
           worldX(levels[static_cast<std::size_t>(currentLevel + k + 1)]) < lastBackgroundPosX) {
        ++k;
    }
    int index = currentLevel + k;
    if (index < 0 || index >= count) {
        return;
    }
    LevelController* reference = levels[static_cast<std::size_t>(index)].get();
    if (!reference) {
        return;
    }
    engine::GameObject* object = &background.gameObject();
    engine::Vec3 p = object->position();
    // Works from start row to start row: if the level starts in row 2 and the background in row 5,
    // the background is placed three cells below the level's origin.
    p.y = reference->gameObject().position().y +
          LevelController::CELL * static_cast<float>(reference->relativeYStart) -
          LevelController::CELL * static_cast<float>(background.relativeYStart);
    object->setPosition(p);
}

void GameController::traceChunk(const LevelController& chunk, int index, float x, float y,
                                bool background) const {
    engine::Trace& trace = world().trace();
    if (trace.enabled()) {
        trace.emit("chunk", {{"index", index},
                             {"name", chunk.chunkName},
                             {"x", x},
                             {"y", y},
                             {"background", background}});
    }
}

void GameController::update() {
    handleInput();
    if (endlessMode() && levels.size() >= 2) {
        endlessAdvance();
    }
}

// Levels and backgrounds advance separately, because their widths differ. Each moves on by at most
// one chunk per call.
void GameController::endlessAdvance() {
    engine::GameObject* body = character.object();
    if (!body) {
        return;
    }
    float x = body->position().x;
    std::size_t next = static_cast<std::size_t>(currentLevel) + 1;
    // A dead player doesn't bring on new level chunks, even if its body drifts past the border.
    if (next < levels.size() && x > worldX(levels[next]) && character->deadTimer == 0) {
        ++currentLevel;
        level = levels[static_cast<std::size_t>(currentLevel)];
        // Made as soon as a chunk is entered, so there is again one waiting ahead.
        createNextLevel(0);
        // The chunk directly behind stays on, as it may still be in view. On entering chunk 3,
        // chunk 1 is switched off. It isn't removed from the list, which keeps the indexes right.
        if (currentLevel - 2 >= 0) {
            if (engine::GameObject* behind =
                    levels[static_cast<std::size_t>(currentLevel - 2)].object()) {
                behind->setActive(false);
            }
        }
    }
    std::size_t nextBackground = static_cast<std::size_t>(currentBackground) + 1;
    if (nextBackground < backgrounds.size() && x > worldX(backgrounds[nextBackground])) {
        ++currentBackground;
        createNextBackground();
        if (currentBackground - 2 >= 0) {
            if (engine::GameObject* behind =
                    backgrounds[static_cast<std::size_t>(currentBackground - 2)].object()) {
                behind->setActive(false);
            }
        }
    }
}

// While one of these popups is open, handleInput() ignores both the cog and the back key, so the
// pause menu can't open over it.
bool GameController::flowPopupOpen() const {
    return (tryAgainPopup && tryAgainPopup->isOpen()) ||
           (outOfLivesPopup && outOfLivesPopup->isOpen()) ||
           (continuePopup && continuePopup->isOpen());
}

void GameController::handleInput() {
    if (tarnwickButton && tarnwickButton->pressed) {
        GameServices::OpenMoreTarnwick();
    }
    const auto* input = world().service<engine::Input>();
    bool cogPressed = cogButton && cogButton->pressed;
    bool backPressed = input && input->backKeyDown();
    if ((!cogPressed && !backPressed) || flowPopupOpen()) {
        return;
    }
    // Before the end screen, the cog and the back key both toggle the pause menu. On the end
    // screen only the cog leaves; the back key does nothing.
    if (!endScreenMenu) {
        if (PauseMenu* menu = pauseMenu.get()) {
            menu->toggle();
        }
    } else if (cogPressed) {
        // The end screen leaves at once, without the cover.
        TransitionController::loadDirectly(world(), TransitionController::TITLE_SCREEN, false);
    }
}

void GameController::onApplicationPause(bool /*paused*/) {
    if (PauseMenu* menu = pauseMenu.get()) {
        menu->applicationPaused();
    }
}

// The step is counted first, so timer is 1 on the first step. The camera's shake takes its phase
// from the same count. Comparing for equality starts the music once instead of on every later
// step.
void GameController::fixedUpdate() {
    ++timer;
    if (!lazyStarted) {
        lazyStart();
    }
    // continueGame() sets this to 1; at 0 it stands still.
    if (continueTimer >= 1) {
        ++continueTimer;
    }
    fadeBottomButtons();
    fadeTutorial();
    if (timer == MUSIC_START_STEP && SoundManager::instance) {
        SoundManager::instance->playMusic(endlessMode() ? "skyhop_endless" : "skyhop_normal", 1, 0);
    }
}

void GameController::lazyStart() {
    lazyStarted = true;
}

// Does nothing until the camera has been placed, because the scenery is laid out from the camera's
// x and lower limit. The first call that gets through does both the layout and a step.
void GameController::sceneryStep() {
    const GameCamera* camera = GameCamera::instance;
    if (!camera || !camera->lazyStarted) {
        return;
    }
    const engine::GameObject& cameraObject = camera->gameObject();
    float x = cameraObject.position().x;
    if (!streetScenery.lazyStarted) {
        const auto* view = cameraObject.getComponent<engine::Camera>();
        streetScenery.lazyStart(world(), shadows_pref, x, camera->cameraLowerLimit,
                                view ? view->halfHeight : engine::Camera::DEFAULT_HALF_HEIGHT);
    }
    streetScenery.fixedStep(world(), x, camera->camXLast);
}

// Runs once the camera's pan sets the timer to 1. The button's opacity is 1/30 on the first step
// and 1 on step 30, where the timer returns to 0 and ends the fade.
void GameController::fadeBottomButtons() {
    if (bottomButtonsTimer < 1) {
        return;
    }
    float t = static_cast<float>(bottomButtonsTimer);
    float alpha = std::min(t / BUTTON_FADE_STEPS, 1.0f);
    if (SimpleButton* button = tarnwickButton.get()) {
        if (button->spriteRenderer) {
            button->spriteRenderer->color = {1, 1, 1, alpha};
        }
    }
    bottomButtonsTimer = t / BUTTON_FADE_STEPS >= 1 ? 0 : bottomButtonsTimer + 1;
}

// Fades the steering hint and then records it as seen. Starting from an opacity of 1, step 16
// leaves 0.04 and step 17 falls below 0, which hides the hint. Setting hasSeenTutorial then makes
// later calls return at once.
void GameController::fadeTutorial() {
    GlobalSettings* settings = GlobalSettings::instance;
    if (!tutorialFading || !settings || settings->hasSeenTutorial != 0) {
        return;
    }
    tutorialOpacity -= TUTORIAL_FADE_STEP;
    engine::GameObject* hint = tutorialAnimation.get();
    if (tutorialOpacity >= 0) {
        if (auto* sprite =
                hint ? hint->getComponentInChildren<engine::SpriteRenderer>() : nullptr) {
            sprite->color = {1, 1, 1, tutorialOpacity};
        }
        return;
    }
    if (hint) {
        hint->setActive(false);
    }
    settings->hasSeenTutorial = 1;
    // Saved straight away, so the hint stays away even if the game is closed in the middle of this
    // run.
    if (engine::SettingsStore* store = world().service<engine::SettingsStore>()) {
        store->setInt(HAS_SEEN_TUTORIAL, 1);
        store->save();
    }
}

void GameController::updateCoinCounter() {
    if (TextComponent* text = coinText.get()) {
        text->setStringValue(
            std::to_string(GlobalSettings::instance ? GlobalSettings::instance->totalCoins : 0));
    }
}

void GameController::updateLifeCounter() {
    if (TextComponent* text = lifeText.get()) {
        text->setStringValue(
            std::to_string(GlobalSettings::instance ? GlobalSettings::instance->totalLives : 0));
    }
}

void GameController::pauseGame() {
    world().time().timeScale = 0;
}

void GameController::unpauseGame() {
    // Back to the scale set in awake(), which need not be 1.
    world().time().timeScale = TIME_SCALE;
}

// Settles a run without leaving the scene; moving on is up to the caller. With restart set, the
// music keeps playing.
void GameController::finishGame(bool restart) {
    AdsManager* ads = AdsManager::instance;
    if (endlessMode() && ads && ads->displayMode == AdsManager::AdsDisplayMode::OnEndScreen) {
        ads->DisplayAdsIfNeeded();
    }
    hasRestarted = restart;
    // The stomp total is written only after endless play; a normal level leaves the stored value
    // untouched.
    if (endlessMode()) {
        if (engine::SettingsStore* store = world().service<engine::SettingsStore>()) {
            store->setInt(TOTAL_STOMPED, totalWalkersStomped);
            store->save();
        }
    }
    Achievements::checkCoinsAchievements();
    if (!restart && SoundManager::instance) {
        SoundManager::instance->fadeOutMusic();
    }
}

// Ends the run and starts the camera's pan. The test at the top keeps a second call from closing
// the run twice or creating another end screen while one exists or the pan is running.
void GameController::exitToScoreScreen() {
    if (endScreenMenu || cameraPanningTimer != 0) {
        return;
    }
    if (engine::GameObject* hint = tutorialAnimation.get()) {
        hint->setActive(false);
    }
    finishGame(false);
    const engine::Camera* camera = findMainCamera(world());
    engine::Vec3 at = camera ? camera->gameObject().position() : engine::Vec3{};
    if (!endScreenMenu_pref.empty() && world().hasTemplate(endScreenMenu_pref)) {
        if (engine::GameObject* screen = world().instantiate(endScreenMenu_pref)) {
            // The camera stops 820 below the screen, so from a height of 0 the screen stands at
            // 1500 and the pan covers 680 units.
            screen->setLocalPosition({at.x, at.y + END_SCREEN_HEIGHT, END_SCREEN_DEPTH});
            endScreenMenu = screen;
        }
    }
    // Set even when no screen could be made; the pan then finds no target above and ends on its
    // first step.
    cameraPanningTimer = 1;
}

// Replaces the character with a fresh one on its last platform group and puts that group back in
// order. Only a paid continue is counted.
void GameController::continueGame(bool fromPaying) {
    if (fromPaying) {
        ++nContinue;
    }
    continueTimer = 1;
    // Read before the old body is destroyed, since the index is lost with it. Without a character
    // the run continues from group 0.
    int index = character ? character->indexTileGroup : 0;
    if (engine::GameObject* body = character.object()) {
        world().destroy(body);
    }
    character.reset();
    // Leaves without a new character when the index fits no group; by then the old one is already
    // gone.
    if (index < 0 || static_cast<std::size_t>(index) >= tileGroups.size()) {
        engine::logWarning("no platform group " + std::to_string(index) + " to continue from");
        return;
    }
    const std::shared_ptr<Tile>& group = tileGroups[static_cast<std::size_t>(index)];
    LevelController* chunk = group->getLevel();
    if (!chunk) {
        return;
    }
    // The new character appears two cells to the right of the group's origin and three above it,
    // so it drops onto the platform.
    chunk->createObject("character", group->gridX + 2, group->gridY + 3, 0, false);
    if (engine::GameObject* body = character.object()) {
        body->setParent(nullptr, true);
    }
    // Crumbling and falling platforms may already have given way under the old character, so their
    // run is rebuilt to give the new one footing.
    if (group->type == Tile::TYPE::CRUMBLE) {
        CrumblePlatform::rebuildRun(*chunk, group->gridX, group->gridY);
    } else if (group->type == Tile::TYPE::FALLING) {
        FallingPlatform::rebuildRun(*chunk, group->gridX, group->gridY);
    }
    engine::GameObject* groupObject = group->go.get();
    // The group may have no object, the object no platform and the platform no walker; each of
    // these simply skips the reset.
    auto* platform = groupObject ? groupObject->getComponent<Platform>() : nullptr;
    if (Walker* walker = platform ? platform->walkerOnIt.get() : nullptr) {
        walker->resetPosition();
    }
}

// Returns the name only if it is listed in prefabs and the world also has a template for it. A "-"
// stands for no tile and gives the same empty result as an unknown name.
std::optional<std::string> GameController::getTilePrefab(const std::string& name) const {
    if (name == "-") {
        return std::nullopt;
    }
    for (const std::string& prefab : prefabs) {
        if (prefab == name && world().hasTemplate(prefab)) {
            return prefab;
        }
    }
    return std::nullopt;
}

} // namespace skyhop
