/*
 * Moves a horizontal row of equal elements by dragging, throwing and tapping. update() first turns
 * the press and release into state, then picks one source for scrollingSpeed, in the order glide,
 * drag, spring back, snap, coast, and moves the row once by that speed. Speeds are units per
 * frame. setLimits() must come first, since the positions and the selected element are computed
 * from its values.
 */
#include "frontend/scroller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "ui/main_camera.h"

#include <algorithm>
#include <cmath>

namespace skyhop {
namespace {

// A glide ends when it moves less than this per frame.
constexpr float GLIDE_END_SPEED = 0.2f;
constexpr float GLIDE_DIVISOR = 6;
constexpr float SPRING_DIVISOR = -3;
constexpr float SNAP_BELOW_SPEED = 2.5f;
constexpr float SNAP_FACTOR = 0.125f;
constexpr float COAST_FACTOR = 0.92f;
constexpr float COAST_STOP_SPEED = 0.4f;

// Nearest integer with halves going to the even neighbour, whatever the rounding mode.
float roundHalfEven(float a) {
    float lower = std::floor(a);
    float fraction = a - lower;
    if (fraction > 0.5f) {
        return lower + 1;
    }
    if (fraction < 0.5f) {
        return lower;
    }
    // At exactly one half the even neighbour wins: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
    return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

} // namespace

void Scroller::setLimits(float left, float right, int elements, float width, float bandHeight,
                         bool snapOn, bool touchOn) {
    leftLimit = left;
    rightLimit = right;
    numberOfElements = elements;
    widthElement = width;
    height = bandHeight;
    snap = snapOn;
    touchElement = touchOn;
    totalLength = static_cast<float>(elements) * width;
}

// Brings the element to the left limit, shifted by offset. With limits 0 and 300 and 40 elements
// of 68, index 39 asks for -2652; the row would then end at 68, short of 300, so x becomes 300 -
// 2720 = -2420.
void Scroller::setPosition(int indexElement, float offset) {
    float x =
        std::min(leftLimit, leftLimit + offset - widthElement * static_cast<float>(indexElement));
    if (x + totalLength < rightLimit) {
        x = rightLimit - totalLength;
    }
    setLocalX(x);
}

int Scroller::getSelectedElement(float posX) const {
    float p = posX == SENTINEL ? leftLimit : posX;
    // The row moves left as the index grows, hence the minus sign below: at a local x of -140 with
    // p = 0 and width 68, a is about -2.06 and the element is 2.
    float a = (localX() - p) / widthElement;
    int element = -static_cast<int>(roundHalfEven(a));
    return std::clamp(element, 0, numberOfElements);
}

float Scroller::getScrollPastLimit() const {
    float x = localX();
    if (x > leftLimit) {
        return x - leftLimit;
    }
    if (x + totalLength < rightLimit) {
        return x + totalLength - rightLimit;
    }
    return 0;
}

bool Scroller::touchPoint(TouchPoint& out) const {
    const auto* input = world().service<engine::Input>();
    const engine::Camera* camera = findMainCamera(world());
    if (!input || !camera) {
        return false;
    }
    engine::Vec2 pixels = camera->pixelSize();
    if (pixels.x <= 0 || pixels.y <= 0) {
        return false;
    }
    float halfHeight = camera->halfHeight;
    float halfWidth = camera->halfWidth();
    engine::Vec2 at = input->mousePosition();
    // Pixels become view units with 0 at the camera's centre: pixel 600 of 800 with a half-width
    // of 200 gives 100.
    out.x = at.x / pixels.x * 2 * halfWidth - halfWidth;
    out.y = at.y / pixels.y * 2 * halfHeight - halfHeight;
    return true;
}

bool Scroller::insideBand(const TouchPoint& touch) const {
    const engine::Camera* camera = findMainCamera(world());
    if (!camera) {
        return false;
    }
    // Taken relative to the camera, as the touch is, so the band still matches when the camera has
    // moved.
    float centre = gameObject().position().y - camera->gameObject().position().y;
    return touch.y > centre - height / 2 && touch.y < centre + height / 2;
}

float Scroller::localX() const {
    return gameObject().localPosition().x;
}

void Scroller::setLocalX(float x) {
    engine::Vec3 p = gameObject().localPosition();
    p.x = x;
    gameObject().setLocalPosition(p);
}

void Scroller::update() {
    const auto* input = world().service<engine::Input>();
    TouchPoint touch;
    bool haveTouch = input && touchPoint(touch);

    if (haveTouch && input->getMouseButtonDown(0) && insideBand(touch)) {
        // Both start at the touch, so the first drag step is 0 and a coasting row stops under the
        // finger.
        touchScrollXFirst = touch.x;
        touchScrollXLast = touch.x;
        scrolling = true;
        hasScrolled = false;
    }

    if (haveTouch && input->getMouseButtonUp(0)) {
        if (scrolling) {
            scrolling = false;
            // The throw uses the mean of the last two speeds, so one uneven frame counts half: 10
            // and 6 give 8.
            scrollingSpeed = (scrollingSpeed + scrollingSpeedLast) / 2;
        }
        if (touchElement && !hasScrolled && insideBand(touch)) {
            autoMoveElement = getSelectedElement(touch.x);
            if (autoMoveTimer == 0) {
                autoMoveTimer = 1;
            }
        }
    }

    float past = getScrollPastLimit();
    if (autoMoveTimer > 0) {
        float target = leftLimit - widthElement * static_cast<float>(autoMoveElement);
        // Each frame covers a sixth of the way left, so the glide ends once less than 1.2 units
        // remain.
        scrollingSpeed = (target - localX()) / GLIDE_DIVISOR;
        if (std::fabs(scrollingSpeed) < GLIDE_END_SPEED) {
            autoMoveTimer = 0;
            scrollingSpeed = 0;
        }
    } else if (scrolling && haveTouch) {
        if (std::fabs(touch.x - touchScrollXFirst) > DRAG_THRESHOLD) {
            hasScrolled = true;
        }
        scrollingSpeedLast = scrollingSpeed;
        float d = touch.x - touchScrollXLast;
        // Pulling further out is damped, pulling back is not: 4 units past the limit, a move of 10
        // becomes 10 / 5 = 2.
        if (past != 0 && d * past >= 0) {
            d /= std::fabs(past) + 1;
        }
        scrollingSpeed = d;
        touchScrollXLast = touch.x;
    } else if (past != 0) {
        // At 30 units past, the speed is -10, which leaves 20 for the next frame.
        scrollingSpeed = past / SPRING_DIVISOR;
    } else if (snap && std::fabs(scrollingSpeed) < SNAP_BELOW_SPEED) {
        int element = getSelectedElement(SENTINEL);
        float target = leftLimit - widthElement * static_cast<float>(element);
        scrollingSpeed = (target - localX()) * SNAP_FACTOR;
    } else {
        // A throw loses 8 % per frame: 10 becomes 9.2, then about 8.46.
        scrollingSpeed *= COAST_FACTOR;
        if (std::fabs(scrollingSpeed) < COAST_STOP_SPEED) {
            scrollingSpeed = 0;
        }
    }

    setLocalX(localX() + scrollingSpeed);
}

} // namespace skyhop
