#pragma once

#include "engine/core/component.h"

namespace skyhop {

// Moves a horizontal row of equally spaced elements (level buttons, character figures) sideways
// under the player's finger. The scroller is the row's parent and moves by its own local x;
// element i sits at local x = i × widthElement inside it. Past either end the row resists like a
// rubber band and springs back; after a release it coasts, and it can snap to the nearest element
// or glide a tapped element to the left limit.
//
// Everything happens in the per-frame update, so speeds are world units per frame.
class Scroller : public engine::Behaviour {
public:
    // getSelectedElement(SENTINEL) names the element resting at the left limit.
    static constexpr float SENTINEL = -10000;
    // A touch that moves further than this from where it went down is a drag, not a tap.
    static constexpr float DRAG_THRESHOLD = 4;

    bool scrolling = false;
    bool hasScrolled = false;
    float scrollingSpeed = 0;
    float touchScrollXFirst = 0;
    float touchScrollXLast = 0;
    float scrollingSpeedLast = 0;
    float leftLimit = -115;
    float rightLimit = 115;
    int numberOfElements = 10;
    float widthElement = 40;
    float totalLength = 400;
    // Height of the touch band, centred on the scroller's height on screen.
    float height = 0;
    bool snap = false;
    bool touchElement = false;
    int autoMoveTimer = 0;
    int autoMoveElement = 0;

    void setLimits(float left, float right, int elements, float widthElement, float height,
                   bool snap, bool touchElement);
    // Puts element indexElement `offset` units right of the left limit, as far as the limits allow.
    void setPosition(int indexElement, float offset);
    void setTouchElement(bool touch) { touchElement = touch; }
    // The element at horizontal position posX (relative to the view's centre), or the one at the
    // left limit for SENTINEL; halves round to the even neighbour; 0 … numberOfElements.
    int getSelectedElement(float posX) const;
    // How far the row is past its left limit (positive) or its right limit (negative), else 0.
    float getScrollPastLimit() const;

    // Every frame: touch down and up, the speed of this frame, the move.
    void update() override;

private:
    struct TouchPoint {
        float x = 0;
        float y = 0;
    };
    // The pointer relative to the centre of the view, in world units; false without a camera.
    bool touchPoint(TouchPoint& out) const;
    bool insideBand(const TouchPoint& touch) const;
    float localX() const;
    void setLocalX(float x);
};

} // namespace skyhop
