#pragma once

#include "engine/core/object_ref.h"
#include "engine/core/vec.h"

#include <string>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace skyhop {

class ClearDataPopup;
class ContinuePopup;
class OutOfLivesPopup;
class PauseMenu;
class PopupWindow;
class Settings;
class SimpleButton;
class TextComponent;
class TransitionController;
class TryAgainPopup;

// The front end's dialogs and the pieces they are built from, for the scene layouts that hold
// them. Each builder makes its dialog as a closed (inactive) child of `camera`, so it shows
// centred on the view when opened, and draws over the scene.
//
// Draw order: the dialogs on their own sorting layer above the scenes' interface, and the
// transition's cover above everything.

inline constexpr int POPUP_SORTING_LAYER = 20;
inline constexpr int TRANSITION_SORTING_LAYER = 30;
// Order in the popup layer: the overlay, the window's pieces, then what the window shows.
inline constexpr int POPUP_OVERLAY_ORDER = 0;
inline constexpr int POPUP_PIECE_ORDER = 1;
inline constexpr int POPUP_CONTENT_ORDER = 3;
inline constexpr int POPUP_COVER_ORDER = 4;

// The half-height of a view 320 units wide on the world's screen.
float screenFitHalfHeight(engine::World& world);

// The window pieces ("popup_center_pref", the corners, the edges, "popup_overlay_pref").
void registerPopupTemplates(engine::World& world);

// A touch button showing "button_<name>_up", and "button_<name>_down" while held, with a hit
// area the size of its picture.
SimpleButton* addPopupButton(engine::World& world, engine::GameObject& parent,
                             const std::string& name, engine::Vec2 at);
// A sprite-font text in the popup layer (fonts: "font_label", "font_counter", "font_big").
TextComponent* addPopupText(engine::World& world, engine::GameObject& parent,
                            const std::string& font, const std::string& value, engine::Vec2 at);

engine::Ref<ClearDataPopup> addClearDataPopup(engine::World& world, engine::GameObject& camera);
engine::Ref<Settings> addSettingsPopup(engine::World& world, engine::GameObject& camera,
                                       engine::Ref<ClearDataPopup> clearDataPopup);
engine::Ref<ContinuePopup> addContinuePopup(engine::World& world, engine::GameObject& camera);
engine::Ref<OutOfLivesPopup> addOutOfLivesPopup(engine::World& world, engine::GameObject& camera);
engine::Ref<TryAgainPopup> addTryAgainPopup(engine::World& world, engine::GameObject& camera,
                                            engine::Ref<OutOfLivesPopup> outOfLivesPopup);
// The plain pause panel over a dark overlay; the popups are those it stands back for.
engine::Ref<PauseMenu> addPauseMenu(engine::World& world, engine::GameObject& camera,
                                    engine::Ref<TryAgainPopup> tryAgainPopup,
                                    engine::Ref<OutOfLivesPopup> outOfLivesPopup,
                                    engine::Ref<ContinuePopup> continuePopup);

// The scene's transition object: the frame sprite with its solid cover, and optionally the
// loading indicator, at the view's centre.
engine::Ref<TransitionController> addTransition(engine::World& world, engine::GameObject& camera,
                                                bool withLoadingIndicator = false);

} // namespace skyhop
