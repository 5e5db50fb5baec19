#pragma once

#include "engine/core/object_ref.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace skyhop {

class ContinuePopup;
class OutOfLivesPopup;
class PauseMenu;
class TransitionController;
class TryAgainPopup;

// Registers the "intro" and "title screen" scenes and the templates of the dialogs' window
// pieces. The application starts in "intro" once it is registered.
void registerFrontendScenes(engine::World& world);
// Each scene alone (its dialogs need the templates of registerFrontendScenes too).
void registerIntroScene(engine::World& world);
void registerTitleScene(engine::World& world);

// What the front end adds to the play scene; the play controller keeps these in its fields of
// the same names.
struct GameSceneFrontend {
    engine::Ref<TransitionController> transition;
    engine::Ref<PauseMenu> pauseMenu;
    engine::Ref<TryAgainPopup> tryAgainPopup;
    engine::Ref<OutOfLivesPopup> outOfLivesPopup;
    engine::Ref<ContinuePopup> continuePopup;
    engine::ObjectRef tutorialAnimation;
};

// Builds, under the play scene's camera: the transition object, the pause menu, the try-again,
// out-of-lives and continue popups (all closed), and the steering hint (which the play
// controller shows or hides when it starts). Call from the "game" scene's builder.
GameSceneFrontend addGameSceneFrontend(engine::World& world, engine::GameObject& camera);

} // namespace skyhop
