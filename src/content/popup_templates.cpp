// The dialogs of the front end and the play scene: their window pieces, layouts and buttons.

#include "content/popup_templates.h"

#include "content/frontend_scenes.h"
#include "content/template_parts.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/clear_data_popup.h"
#include "frontend/continue_popup.h"
#include "frontend/out_of_lives_popup.h"
#include "frontend/pause_menu.h"
#include "frontend/popup_window.h"
#include "frontend/settings.h"
#include "frontend/transition_controller.h"
#include "frontend/try_again_popup.h"
#include "frontend/tutorial_animation.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <utility>

namespace skyhop {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;

// Side of a button's collider when its picture is missing; otherwise the picture's own size is
// used.
constexpr float BUTTON_SIZE = 34;
constexpr float DIALOG_DEPTH = -1;
// The paused game shows through as dimly as behind a dialog.
constexpr float PAUSE_OVERLAY_OPACITY = 0.65f;
// The steering hint draws with the scene's interface, under the dialogs.
constexpr int HINT_SORTING_LAYER = 10;
// Labels sit under their buttons; glyphs hang from their top edge.
constexpr float LABEL_BELOW = 24;
// The transition's cover reaches past the view on every screen up to 2.5 times as tall as wide.
constexpr Vec2 COVER_SCALE{22, 50};
// The loading indicator's place: this far in from the view's right and bottom edges.
constexpr Vec2 LOADING_INSET{30, 30};
// The view is 320 units wide on every screen and its height varies, so x positions can be fixed
// while y positions near an edge need the half height.
constexpr float VIEW_HALF_WIDTH = 160;

// The texts are pointers to string literals, which live as long as the program, so a Piece can be
// copied freely into a stored builder.
struct Piece {
    const char* templateName;
    const char* sprite;
    int order;
};

// There are no pieces for the right side: the left ones are reused there with a negative x scale.
// The overlay has an order of its own, apart from the window pieces.
constexpr Piece PIECES[] = {
    {"popup_center_pref", "popup_center", POPUP_PIECE_ORDER},
    {"popup_top_left_corner_pref", "popup_top_left_corner", POPUP_PIECE_ORDER},
    {"popup_bottom_left_corner_pref", "popup_bottom_left_corner", POPUP_PIECE_ORDER},
    {"popup_top_middle_pref", "popup_top_middle", POPUP_PIECE_ORDER},
    {"popup_bottom_middle_pref", "popup_bottom_middle", POPUP_PIECE_ORDER},
    {"popup_left_middle_pref", "popup_left_middle", POPUP_PIECE_ORDER},
    {"popup_overlay_pref", "popup_overlay", POPUP_OVERLAY_ORDER},
};

// Layer and order are set together here so that each popup part sorts among the others and not
// with the scene's own sprites.
engine::SpriteRenderer* popupSprite(GameObject& object, const std::string& sprite, int order) {
    engine::SpriteRenderer* renderer = addSprite(object, sprite);
    renderer->sortingLayer = POPUP_SORTING_LAYER;
    renderer->orderInLayer = order;
    return renderer;
}

void useWindowPieces(PopupWindow& window, const char* name, float wB, float hB) {
    // The window gets names, not objects, so registerPopupTemplates has to have run before its
    // pieces can be created. The names must match the PIECES table.
    window.center_pref = "popup_center_pref";
    window.top_left_corner_pref = "popup_top_left_corner_pref";
    window.bottom_left_corner_pref = "popup_bottom_left_corner_pref";
    window.top_middle_pref = "popup_top_middle_pref";
    window.bottom_middle_pref = "popup_bottom_middle_pref";
    window.left_middle_pref = "popup_left_middle_pref";
    window.overlay_pref = "popup_overlay_pref";
    window.wB = wB;
    window.hB = hB;
    window.popupName = name;
}

// A dialog's object: a closed child of the camera, centred on the view.
template <class T>
T* addWindow(World& world, GameObject& camera, const char* name, float wB, float hB) {
    // T has to derive from PopupWindow. The object comes back still active, so each caller fills
    // it with texts and buttons and then closes it as its last step.
    GameObject* object = world.create(name, &camera);
    // In front of the pause menu, which a dialog may open over.
    object->setLocalPosition({0, 0, DIALOG_DEPTH});
    auto* window = object->addComponent<T>();
    useWindowPieces(*window, name, wB, hB);
    return window;
}

// Deactivates the object directly, for use while a scene is being built; it does not go through
// the popup's own way of closing.
void close(engine::Component& window) {
    window.gameObject().setActive(false);
}

// The pieces of a window that does not pop: the same picture as a PopupWindow's, placed once.
void addStillWindow(World& world, GameObject& parent, float wB, float hB) {
    // Sizes count in steps of PopupWindow::U around the centre. The pause menu's 20 by 12 puts the
    // corners 10 U to each side and 6 U up and down.
    const float u = PopupWindow::U;
    const float x = 0.5f * u * wB;
    const float y = 0.5f * u * hB;
    auto place = [&](const char* templateName, engine::Vec3 at, Vec2 scale) {
        // A template that cannot be created leaves a gap in the frame, and the remaining pieces
        // are still placed.
        if (GameObject* piece = world.instantiate(templateName, &parent)) {
            piece->setLocalPosition(at);
            piece->setLocalScale(scale);
        }
    };
    place("popup_center_pref", {0, 0, 0}, {wB, hB});
    place("popup_top_left_corner_pref", {-x, y, 0}, {1, 1});
    // The right corner is the left one mirrored by an x scale of -1. The middle pieces are
    // stretched along one axis only, which keeps the border equally thick all round.
    place("popup_top_left_corner_pref", {x, y, 0}, {-1, 1});
    place("popup_bottom_left_corner_pref", {-x, -y, 0}, {1, 1});
    place("popup_bottom_left_corner_pref", {x, -y, 0}, {-1, 1});
    place("popup_left_middle_pref", {-x, 0, 0}, {1, hB});
    place("popup_left_middle_pref", {x, 0, 0}, {-1, hB});
    place("popup_top_middle_pref", {0, y, 0}, {wB, 1});
    place("popup_bottom_middle_pref", {0, -y, 0}, {wB, 1});
}

void addLabel(World& world, GameObject& parent, const std::string& text, Vec2 buttonAt) {
    // The caller passes the button's position and the label works out its own: a button at y = 28
    // gets its label at y = 4.
    addPopupText(world, parent, "font_label", text, {buttonAt.x, buttonAt.y - LABEL_BELOW});
}

// The cover laid over a watch button while no video can be shown.
GameObject* addWatchCover(World& world, GameObject& parent, Vec2 at) {
    // It takes the same place as the watch button but sorts by the cover order. It starts hidden,
    // so the button looks usable until the popup shows the cover.
    GameObject* cover = world.create("watch greyed out", &parent);
    cover->setLocalPosition({at.x, at.y, 0});
    popupSprite(*cover, "watch_greyed_out", POPUP_COVER_ORDER);
    cover->setActive(false);
    return cover;
}

} // namespace

float screenFitHalfHeight(World& world) {
    const auto* platform = world.service<engine::Platform>();
    // A missing platform or a size not yet known gives the camera's default height. Without the
    // width test the division below could be by zero.
    if (!platform || platform->screenWidth() <= 0 || platform->screenHeight() <= 0) {
        return engine::Camera::DEFAULT_HALF_HEIGHT;
    }
    // Keeps the width at 320 units: a screen of 720 by 1280 gives 160 * 1280 / 720, about 284. The
    // casts prevent an integer division, which would cut this to a whole number.
    return VIEW_HALF_WIDTH * static_cast<float>(platform->screenHeight()) /
           static_cast<float>(platform->screenWidth());
}

// Has to run before a scene with a pause menu is built, because addStillWindow creates its pieces
// at once.
void registerPopupTemplates(World& world) {
    for (const Piece& piece : PIECES) {
        // The builder is called later, so it holds its own copy of the entry and not a reference
        // to the loop variable.
        Piece p = piece;
        world.registerTemplate(p.templateName, [p](World& w) {
            GameObject* object = w.create(p.sprite);
            popupSprite(*object, p.sprite, p.order);
            return object;
        });
    }
}

// One name gives everything: "yes" makes the object "yes button" with the pictures "button_yes_up"
// and "button_yes_down". The position is relative to the parent window.
SimpleButton* addPopupButton(World& world, GameObject& parent, const std::string& name, Vec2 at) {
    GameObject* object = world.create(name + " button", &parent);
    object->setLocalPosition({at.x, at.y, 0});
    engine::SpriteRenderer* renderer =
        popupSprite(*object, "button_" + name + "_up", POPUP_CONTENT_ORDER);
    Vec2 size{BUTTON_SIZE, BUTTON_SIZE};
    // The collider takes the size of the up picture and keeps it while the button is pressed, even
    // if the down picture is smaller.
    if (const engine::Sprite* up = renderer->sprite) {
        size = {static_cast<float>(up->width), static_cast<float>(up->height)};
    }
    object->addComponent<engine::BoxCollider>(size);
    auto* button = object->addComponent<SimpleButton>();
    button->spriteUp = renderer->sprite;
    button->spriteDown = spriteNamed(world, "button_" + name + "_down");
    return button;
}

TextComponent* addPopupText(World& world, GameObject& parent, const std::string& font,
                            const std::string& value, Vec2 at) {
    GameObject* object = world.create("text", &parent);
    object->setLocalPosition({at.x, at.y, 0});
    // This renderer gets no sprite. It carries the sorting layer and order for the text, and is
    // added before the text component.
    auto* sorting = object->addComponent<engine::SpriteRenderer>();
    sorting->sortingLayer = POPUP_SORTING_LAYER;
    sorting->orderInLayer = POPUP_CONTENT_ORDER;
    auto* text = object->addComponent<TextComponent>();
    text->numberSprites = spriteListNamed(world, font);
    // An empty value sets no string at all. That is the way to make a text whose content arrives
    // later, such as the score of the continue popup.
    if (!value.empty()) {
        text->setStringValue(value);
    }
    return text;
}

// Built before the settings popup, which takes the returned reference so that its reset button has
// a dialog to open.
engine::Ref<ClearDataPopup> addClearDataPopup(World& world, GameObject& camera) {
    auto* popup = addWindow<ClearDataPopup>(world, camera, "clear data", 18, 10);
    GameObject& window = popup->gameObject();
    addPopupText(world, window, "font_label", "CLEAR ALL DATA", {0, 40});
    popup->yesButton = addPopupButton(world, window, "yes", {-40, -10});
    popup->noButton = addPopupButton(world, window, "no", {40, -10});
    close(*popup);
    return popup;
}

engine::Ref<Settings> addSettingsPopup(World& world, GameObject& camera,
                                       engine::Ref<ClearDataPopup> clearDataPopup) {
    auto* popup = addWindow<Settings>(world, camera, "settings", 18, 15);
    GameObject& window = popup->gameObject();
    addPopupText(world, window, "font_label", "SETTINGS", {0, 74});
    popup->closeButton = addPopupButton(world, window, "close", {84, 66});

    const Vec2 sound{-45, 28};
    const Vec2 music{45, 28};
    // The button shows the present state and its press does the opposite: the "sound_on" picture
    // belongs to the button that turns sound off. Both buttons of a pair share one place, so only
    // one of them should be active at a time.
    popup->soundDisableButton = addPopupButton(world, window, "sound_on", sound);
    popup->soundEnableButton = addPopupButton(world, window, "sound_off", sound);
    popup->musicDisableButton = addPopupButton(world, window, "music_on", music);
    popup->musicEnableButton = addPopupButton(world, window, "music_off", music);
    addLabel(world, window, "SOUND", sound);
    addLabel(world, window, "MUSIC", music);
    // The stored switches choose which of each pair shows when the popup first opens.
    popup->soundEnableButton->setActive(false);
    popup->musicEnableButton->setActive(false);

    const Vec2 recycle{-45, -32};
    const Vec2 maker{45, -32};
    popup->recycleButton = addPopupButton(world, window, "recycle", recycle);
    popup->tarnwickButton = addPopupButton(world, window, "tarnwick", maker);
    addLabel(world, window, "RESET", recycle);
    addLabel(world, window, "MORE GAMES", maker);
    // The parameter is already this function's own copy, so it can be moved into the popup.
    popup->clearDataPopup = std::move(clearDataPopup);
    close(*popup);
    return popup;
}

engine::Ref<ContinuePopup> addContinuePopup(World& world, GameObject& camera) {
    auto* popup = addWindow<ContinuePopup>(world, camera, "continue", 20, 16);
    GameObject& window = popup->gameObject();
    addPopupText(world, window, "font_label", "CONTINUE", {0, 82});
    popup->closeButton = addPopupButton(world, window, "close", {98, 74});
    addPopupText(world, window, "font_label", "SCORE", {0, 58});
    // Created empty, as is the cost below; the popup keeps the pointers to fill them in.
    popup->scoreText = addPopupText(world, window, "font_big", "", {0, 44});

    const Vec2 pay{-50, -28};
    const Vec2 watch{50, -28};
    popup->payButton = addPopupButton(world, window, "pay", pay);
    // Placed exactly where addLabel would put a label, at y = -28 - 24 = -52. It is made by hand
    // because it needs another font and its pointer has to be kept.
    popup->costText = addPopupText(world, window, "font_counter", "", {pay.x, pay.y - LABEL_BELOW});
    popup->watchButton = addPopupButton(world, window, "watch", watch);
    // Takes the same position constant as the watch button, so moving the button moves its cover
    // and its label too.
    popup->watchGreyedOut = addWatchCover(world, window, watch);
    addLabel(world, window, "VIDEO", watch);
    close(*popup);
    return popup;
}

// Scene builders attach this popup to their camera and link it afterwards: the level selection
// fills in its callbacks, while the play scene passes it on to the try again popup and the pause
// menu.
engine::Ref<OutOfLivesPopup> addOutOfLivesPopup(World& world, GameObject& camera) {
    auto* popup = addWindow<OutOfLivesPopup>(world, camera, "out of lives", 20, 14);
    GameObject& window = popup->gameObject();
    addPopupText(world, window, "font_label", "OUT OF LIVES", {0, 70});
    popup->closeButton = addPopupButton(world, window, "close", {98, 62});

    const Vec2 pay{-70, 0};
    const Vec2 watch{0, 0};
    const Vec2 endless{70, 0};
    popup->payButton = addPopupButton(world, window, "pay", pay);
    // The price is built from the constant once, while the popup is made, so it needs no later
    // update and no stored pointer.
    addPopupText(world, window, "font_counter", "A" + std::to_string(OutOfLivesPopup::LIFE_PRICE),
                 {pay.x, pay.y - LABEL_BELOW});
    popup->watchButton = addPopupButton(world, window, "watch", watch);
    popup->watchGreyedOut = addWatchCover(world, window, watch);
    // The number in this label is plain text and not derived from a constant, unlike the price
    // above. It must be edited by hand if the reward changes.
    addLabel(world, window, "3 LIVES", watch);
    popup->endlessButton = addPopupButton(world, window, "endless", endless);
    addLabel(world, window, "ENDLESS", endless);
    close(*popup);
    return popup;
}

engine::Ref<TryAgainPopup> addTryAgainPopup(World& world, GameObject& camera,
                                            engine::Ref<OutOfLivesPopup> outOfLivesPopup) {
    auto* popup = addWindow<TryAgainPopup>(world, camera, "try again", 18, 10);
    GameObject& window = popup->gameObject();
    addPopupText(world, window, "font_label", "TRY AGAIN", {0, 40});
    popup->yesButton = addPopupButton(world, window, "yes", {-40, -10});
    popup->noButton = addPopupButton(world, window, "no", {40, -10});
    // The out of lives popup must exist before this one is built. An empty reference is stored
    // without complaint and leaves the dialog with nothing to open.
    popup->outOfLivesPopup = std::move(outOfLivesPopup);
    close(*popup);
    return popup;
}

engine::Ref<PauseMenu> addPauseMenu(World& world, GameObject& camera,
                                    engine::Ref<TryAgainPopup> tryAgainPopup,
                                    engine::Ref<OutOfLivesPopup> outOfLivesPopup,
                                    engine::Ref<ContinuePopup> continuePopup) {
    // The menu is not a PopupWindow: its frame is placed once and shown or hidden as a whole. It
    // stays at depth 0, behind the dialogs at -1.
    GameObject* object = world.create("pause menu", &camera);
    auto* menu = object->addComponent<PauseMenu>();
    // The overlay uses the dialogs' template and scale but is tinted here with black at 0.65
    // opacity. If it cannot be created, the menu is still built without dimming.
    if (GameObject* overlay = world.instantiate("popup_overlay_pref", object)) {
        overlay->setLocalScale({PopupWindow::OVERLAY_SCALE_X, PopupWindow::OVERLAY_SCALE_Y});
        if (auto* renderer = overlay->getComponent<engine::SpriteRenderer>()) {
            renderer->color = {0, 0, 0, PAUSE_OVERLAY_OPACITY};
        }
    }
    addStillWindow(world, *object, 20, 12);
    addPopupText(world, *object, "font_label", "PAUSED", {0, 58});
    const Vec2 exit{-72, -6};
    const Vec2 restart{0, -6};
    const Vec2 resume{72, -6};
    menu->exitButton = addPopupButton(world, *object, "exit", exit);
    menu->restartButton = addPopupButton(world, *object, "restart", restart);
    menu->resumeButton = addPopupButton(world, *object, "resume", resume);
    addLabel(world, *object, "EXIT", exit);
    addLabel(world, *object, "RESTART", restart);
    addLabel(world, *object, "RESUME", resume);
    // The menu takes all three dialogs by reference, so they have to be built first.
    menu->tryAgainPopup = std::move(tryAgainPopup);
    menu->outOfLivesPopup = std::move(outOfLivesPopup);
    menu->continuePopup = std::move(continuePopup);
    // Hidden last, once all the parts and links are in place, so the scene starts unpaused.
    object->setActive(false);
    return menu;
}

engine::Ref<TransitionController> addTransition(World& world, GameObject& camera,
                                                bool withLoadingIndicator) {
    // The three parts share one sorting layer and stack by order: the cover at 0, the frame at 1
    // and the loading indicator at 2.
    GameObject* cover = world.create("transition cover", &camera);
    cover->setLocalScale(COVER_SCALE);
    engine::SpriteRenderer* coverSprite = addSprite(*cover, "solid_cover");
    coverSprite->sortingLayer = TRANSITION_SORTING_LAYER;
    coverSprite->orderInLayer = 0;

    // The frame and the cover are both children of the camera, not of each other, so scaling the
    // frame leaves the cover's size alone.
    GameObject* frame = world.create("transition", &camera);
    engine::SpriteRenderer* frameSprite = addSprite(*frame, "transition_frame");
    frameSprite->sortingLayer = TRANSITION_SORTING_LAYER;
    frameSprite->orderInLayer = 1;
    auto* transition = frame->addComponent<TransitionController>();
    transition->solidCenter = cover;

    if (withLoadingIndicator) {
        // The camera's half height is read once, so it must be set before this call. With 284 the
        // indicator goes to x = 160 - 30 = 130 and y = 30 - 284 = -254.
        const auto* view = camera.getComponent<engine::Camera>();
        float halfHeight = view ? view->halfHeight : engine::Camera::DEFAULT_HALF_HEIGHT;
        GameObject* loading = world.create("loading", &camera);
        loading->setLocalPosition(
            {VIEW_HALF_WIDTH - LOADING_INSET.x, LOADING_INSET.y - halfHeight, 0});
        transition->loadingSprites = spriteListNamed(world, "loading");
        engine::SpriteRenderer* loadingSprite = addSprite(*loading, "loading_00");
        loadingSprite->sortingLayer = TRANSITION_SORTING_LAYER;
        loadingSprite->orderInLayer = 2;
        // The renderer is hidden but its object stays active, so showing the indicator means
        // setting this flag and not activating the object.
        loadingSprite->visible = false;
        transition->loadingAnim = loading;
    }
    return transition;
}

GameSceneFrontend addGameSceneFrontend(World& world, GameObject& camera) {
    // The returned struct is filled step by step with references to the parts; the objects
    // themselves are children of the camera.
    GameSceneFrontend frontend;
    frontend.transition = addTransition(world, camera);

    // The hint is left active, unlike the dialogs, and draws on a layer below them so that an open
    // dialog covers it.
    GameObject* hint = world.create("tutorial animation", &camera);
    engine::SpriteRenderer* hintSprite = addSprite(*hint, "tutorial_hint_00");
    hintSprite->sortingLayer = HINT_SORTING_LAYER;
    hint->addComponent<TutorialAnimation>()->sprites = spriteListNamed(world, "tutorial_hint");
    frontend.tutorialAnimation = hint;

    // The order of these four calls matters: try again needs the out of lives popup, and the pause
    // menu needs all three dialogs. Built earlier, it would receive empty references.
    frontend.outOfLivesPopup = addOutOfLivesPopup(world, camera);
    frontend.tryAgainPopup = addTryAgainPopup(world, camera, frontend.outOfLivesPopup);
    frontend.continuePopup = addContinuePopup(world, camera);
    frontend.pauseMenu = addPauseMenu(world, camera, frontend.tryAgainPopup,
                                      frontend.outOfLivesPopup, frontend.continuePopup);
    return frontend;
}

} // namespace skyhop
