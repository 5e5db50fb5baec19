#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace skyhop {

// The cover between scenes. When a scene starts it plays the reveal: a full-screen solid cover
// fades away, then a frame sprite shrinks a little and zooms out of view while fading. A screen
// that wants another scene calls fadeIn: the frame zooms back in, bounces, the cover fades in,
// and only then is the next scene loaded. The title, level-selection and play scenes hold one.
//
// It lives on the frame sprite and animates in the per-frame update, so its speeds are per
// rendered frame. The scene names are its constants; callers pass the same literals.
class TransitionController : public engine::Behaviour {
public:
    enum class PHASE { FADE_IN = 0, FADE_OUT = 1, NONE = 2 };

    static constexpr const char* GAME = "game";
    static constexpr const char* TITLE_SCREEN = "title screen";
    static constexpr const char* LEVEL_SELECT = "level selection";
    static constexpr const char* ENDING = "ending";

    // Zoom step, bounce step and cover fade step, per frame.
    static constexpr float scaleSpeed = 0.8f;
    static constexpr float scaleBounceSpeed = 0.05f;
    static constexpr float opacityFadeSpeed = 0.04f;
    // The frame's alpha step while it zooms, the scale it bounces down to, and the scale at which
    // it has left the view.
    static constexpr float FRAME_FADE_STEP = 0.15f;
    static constexpr float BOUNCE_FLOOR = 0.85f;
    static constexpr float OUT_OF_VIEW_SCALE = 15;
    static constexpr float TRANSITION_VOLUME = 0.4f;

    // The transition object of the current scene, or nullptr.
    static TransitionController* instance;
    // Whether the next scene's reveal is drawn; survives scene changes. A caller that loads a
    // scene directly sets it first.
    static bool seeTransition;

    engine::ObjectRef solidCenter;
    float centerOpacity = 1;
    float opacity = 1;
    std::string nextScene;
    bool loadStarted = false;
    PHASE transitionPhase = PHASE::FADE_OUT;
    bool endScaleDown = false;
    bool startScaleUp = false;
    // Shown while the next scene loads; optional.
    engine::ObjectRef loadingAnim;
    std::vector<const engine::Sprite*> loadingSprites;
    int timer = 0;
    float currentScale = 1;
    float xOffsetScale = 13.2f;

    ~TransitionController() override;

    // Asks for the named scene through the cover. Taken only while idle; ignored otherwise.
    void fadeIn(const std::string& scene);
    // Loads a scene at once, without the cover; `reveal` says whether it shows its reveal.
    static void loadDirectly(engine::World& world, const std::string& scene, bool reveal);

    // Created: becomes `instance`.
    void awake() override;
    // Before the first update: the scene starts fully covered, visibly or not.
    void start() override;
    // Every frame: the loading indicator, then the phase's animation.
    void update() override;

private:
    void revealFrame();
    void coverFrame();
    void applyScale(float s);
    void moveAlongX(float dx);
    void setFrameAlpha(float a);
    void setCoverAlpha(float a);
    void setRenderersVisible(bool visible);
    engine::SpriteRenderer* frameRenderer() const;
    engine::SpriteRenderer* coverRenderer() const;
    engine::SpriteRenderer* loadingRenderer() const;
};

} // namespace skyhop
