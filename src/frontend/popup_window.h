#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <string>

namespace skyhop {

// The base of every dialog: a window assembled at its first opening from nine template pieces
// (four corners, four edges, a stretched centre) around a size given in centre units, an optional
// dark overlay behind it, and a short pop when it opens: it is shown 13 % too large and settles
// to its normal size over three frames.
//
// A closed window is an inactive object. Subclasses override open() and update() and call the
// base versions first; their per-frame update only runs while the window is open.
class PopupWindow : public engine::Behaviour {
public:
    static constexpr float START_SCALE = 1.13f;
    // Scale lost per frame of the opening.
    static constexpr float SCALE_STEP = 0.05f;
    // World units per centre unit: the window's half-width is 6 × wB.
    static constexpr float U = 12;
    // The overlay's scale: over the whole view whatever the screen.
    static constexpr float OVERLAY_SCALE_X = 27;
    static constexpr float OVERLAY_SCALE_Y = 65;

    // Templates of the pieces; the right-hand ones are the left ones mirrored.
    std::string center_pref;
    std::string top_left_corner_pref;
    std::string bottom_left_corner_pref;
    std::string top_middle_pref;
    std::string bottom_middle_pref;
    std::string left_middle_pref;
    std::string overlay_pref;
    // A centre piece already placed in the layout; its scale gives the window's size. When
    // absent, one is made from center_pref.
    engine::ObjectRef center;
    bool hasOverlay = true;
    // Frames of the opening animation; 0 = not animating.
    int openTimer = 0;
    float overlayOpacity = 0.65f;
    float scale = 1;
    // Size in centre units.
    float wB = 1;
    float hB = 1;
    // The name this window goes by in the trace's "popup" lines.
    std::string popupName;

    bool isOpen() const;
    // Shows the window with its pop, unless an opening is already running; `overlay` says
    // whether the window is built with its overlay (which only counts at the first opening).
    virtual void open(bool overlay);
    // Hides the window. A close during the opening ends the animation too, so that the next
    // open() always shows the window again.
    virtual void close();
    // Assembles the pieces; the arguments are not used, the size is wB × hB.
    void build(float w, float h);
    // The window's local scale becomes (s, s).
    void applyScale(float s);

    // Before the first update, which is at the first opening: the pieces and the start scale.
    void start() override;
    // Every frame while open: the opening animation.
    void update() override;

private:
    engine::GameObject* piece(const std::string& templateName, engine::Vec3 at);
    void tracePopup(bool opened);
};

} // namespace skyhop
