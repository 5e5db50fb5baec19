/*
 * Builds a window out of template pieces and animates its opening, with openTimer as the state its
 * methods share. open() activates the object and sets the timer, start() assembles the pieces
 * before the first update, and update() shrinks the scale to 1 and clears the timer. close() can
 * cut this short.
 */
#include "frontend/popup_window.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace skyhop {

bool PopupWindow::isOpen() const {
    return gameObject().activeSelf();
}

void PopupWindow::open(bool overlay) {
    // While an opening runs, a further call changes only hasOverlay. On a window already shown
    // with the timer at 0 the pop plays again, without a trace line.
    if (openTimer == 0) {
        bool wasOpen = isOpen();
        gameObject().setActive(true);
        openTimer = 1;
        applyScale(START_SCALE);
        if (!wasOpen) {
            tracePopup(true);
        }
    }
    hasOverlay = overlay;
}

void PopupWindow::close() {
    bool wasOpen = isOpen();
    gameObject().setActive(false);
    if (openTimer != 0) {
        // A timer left running would make the next open() skip the activation and leave the window
        // hidden.
        openTimer = 0;
        applyScale(1);
    }
    if (wasOpen) {
        tracePopup(false);
    }
}

void PopupWindow::applyScale(float s) {
    scale = s;
    gameObject().setLocalScale({s, s});
}

void PopupWindow::start() {
    build(wB, hB);
    applyScale(START_SCALE);
}

void PopupWindow::update() {
    if (openTimer <= 0) {
        return;
    }
    // From 1.13 the scale goes to 1.08, then 1.03, and the 0.98 of the third frame is held at 1.
    float s = scale - SCALE_STEP;
    if (s <= 1) {
        s = 1;
        openTimer = 0;
    } else {
        ++openTimer;
    }
    applyScale(s);
}

engine::GameObject* PopupWindow::piece(const std::string& templateName, engine::Vec3 at) {
    engine::GameObject* object = world().instantiate(templateName, &gameObject());
    if (object) {
        object->setLocalPosition(at);
    }
    return object;
}

void PopupWindow::build(float, float) {
    // A placed centre overrides wB and hB, which size everything below, so this comes first.
    if (engine::GameObject* placed = center.get()) {
        wB = placed->localScale().x;
        hB = placed->localScale().y;
    } else {
        center = piece(center_pref, {0, 0, 0});
    }
    if (engine::GameObject* c = center.get()) {
        c->setLocalScale({wB, hB});
    }

    if (hasOverlay) {
        if (engine::GameObject* overlay = piece(overlay_pref, {0, 0, 0})) {
            overlay->setLocalScale({OVERLAY_SCALE_X, OVERLAY_SCALE_Y});
            if (auto* renderer = overlay->getComponentInChildren<engine::SpriteRenderer>()) {
                renderer->color = {0, 0, 0, overlayOpacity};
            }
        }
    }

    // Half the window's size, from its middle: wB = 2 gives x = 12, so the corners sit at -12 and
    // 12.
    const float x = 0.5f * U * wB;
    const float y = 0.5f * U * hB;
    piece(top_left_corner_pref, {-x, y, 0});
    if (engine::GameObject* o = piece(top_left_corner_pref, {x, y, 0})) {
        o->setLocalScale({-1, 1});
    }
    piece(bottom_left_corner_pref, {-x, -y, 0});
    if (engine::GameObject* o = piece(bottom_left_corner_pref, {x, -y, 0})) {
        o->setLocalScale({-1, 1});
    }
    if (engine::GameObject* o = piece(left_middle_pref, {-x, 0, 0})) {
        // Side edges stretch only in height; the left one keeps its width scale, the right one
        // takes -1 to be mirrored.
        o->setLocalScale({o->localScale().x, hB});
    }
    if (engine::GameObject* o = piece(left_middle_pref, {x, 0, 0})) {
        o->setLocalScale({-1, hB});
    }
    if (engine::GameObject* o = piece(top_middle_pref, {0, y, 0})) {
        o->setLocalScale({wB, o->localScale().y});
    }
    if (engine::GameObject* o = piece(bottom_middle_pref, {0, -y, 0})) {
        o->setLocalScale({wB, o->localScale().y});
    }
}

void PopupWindow::tracePopup(bool opened) {
    engine::Trace& trace = world().trace();
    if (trace.enabled()) {
        trace.emit("popup", {{"name", popupName.empty() ? gameObject().name() : popupName},
                             {"open", opened}});
    }
}

} // namespace skyhop
