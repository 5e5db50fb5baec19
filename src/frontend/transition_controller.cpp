/*
 * Runs the cover animation as a small state machine stepped by update. A new object begins in
 * FADE_OUT: revealFrame clears the cover, shrinks the frame, zooms it out, then goes to NONE and
 * deactivates the object. A call to fadeIn takes it from NONE to FADE_IN, where coverFrame plays
 * the motions backwards from the scale and cover alpha the reveal left, and finally loads
 * nextScene. The static seeTransition carries a caller's choice into the next scene's start.
 */
#include "frontend/transition_controller.h"

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>

namespace skyhop {

TransitionController* TransitionController::instance = nullptr;
bool TransitionController::seeTransition = true;

TransitionController::~TransitionController() {
    // Another controller may have taken over instance by now, and its registration must survive
    // this one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void TransitionController::loadDirectly(engine::World& world, const std::string& scene,
                                        bool reveal) {
    // Set before the load because the next controller's start reads it; start puts it back to
    // true, so the choice covers one reveal.
    seeTransition = reveal;
    world.loadScene(scene);
}

engine::SpriteRenderer* TransitionController::frameRenderer() const {
    return gameObject().getComponent<engine::SpriteRenderer>();
}

engine::SpriteRenderer* TransitionController::coverRenderer() const {
    engine::GameObject* cover = solidCenter.get();
    return cover ? cover->getComponent<engine::SpriteRenderer>() : nullptr;
}

engine::SpriteRenderer* TransitionController::loadingRenderer() const {
    engine::GameObject* loading = loadingAnim.get();
    return loading ? loading->getComponent<engine::SpriteRenderer>() : nullptr;
}

void TransitionController::applyScale(float s) {
    gameObject().setLocalScale({s, s});
}

void TransitionController::moveAlongX(float dx) {
    engine::Vec3 p = gameObject().localPosition();
    p.x += dx;
    gameObject().setLocalPosition(p);
}

void TransitionController::setFrameAlpha(float a) {
    if (engine::SpriteRenderer* renderer = frameRenderer()) {
        renderer->color = {1, 1, 1, a};
    }
}

void TransitionController::setCoverAlpha(float a) {
    if (engine::SpriteRenderer* renderer = coverRenderer()) {
        renderer->color = {1, 1, 1, a};
    }
}

void TransitionController::setRenderersVisible(bool visible) {
    if (engine::SpriteRenderer* renderer = frameRenderer()) {
        renderer->visible = visible;
    }
    if (engine::SpriteRenderer* renderer = coverRenderer()) {
        renderer->visible = visible;
    }
}

void TransitionController::awake() {
    instance = this;
}

void TransitionController::start() {
    instance = this;
    applyScale(currentScale);
    setCoverAlpha(centerOpacity);
    startScaleUp = true;
    if (!seeTransition) {
        // The reveal still runs, unseen, so that the scene keeps its quiet first frames.
        setRenderersVisible(false);
        seeTransition = true;
    }
}

void TransitionController::fadeIn(const std::string& scene) {
    if (transitionPhase != PHASE::NONE) {
        return;
    }
    nextScene = scene;
    // The finished reveal deactivated the object, and update has to run again for the cover to
    // play.
    gameObject().setActive(true);
    transitionPhase = PHASE::FADE_IN;
    endScaleDown = false;
    opacity = 0;
    setRenderersVisible(true);
    if (SoundManager::instance) {
        SoundManager::instance->playSound("transition", TRANSITION_VOLUME);
    }
}

void TransitionController::update() {
    ++timer;
    if (engine::SpriteRenderer* loading = loadingRenderer()) {
        ++timer;
        if (loadingSprites.size() >= 2) {
            loading->sprite = loadingSprites[static_cast<std::size_t>((timer / 8) % 2)];
        }
    }
    switch (transitionPhase) {
    case PHASE::FADE_OUT:
        revealFrame();
        break;
    case PHASE::FADE_IN:
        coverFrame();
        break;
    case PHASE::NONE:
        break;
    }
}

void TransitionController::revealFrame() {
    if (engine::SpriteRenderer* loading = loadingRenderer()) {
        loading->visible = false;
    }
    // A frame that fades the cover does nothing else: 25 frames of cover, then the frame moves.
    if (centerOpacity > 0) {
        centerOpacity = std::max(0.0f, centerOpacity - opacityFadeSpeed);
        setCoverAlpha(centerOpacity);
        return;
    }
    if (startScaleUp) {
        currentScale -= scaleBounceSpeed;
        applyScale(currentScale);
        if (currentScale <= BOUNCE_FLOOR) {
            currentScale = BOUNCE_FLOOR;
            applyScale(currentScale);
            startScaleUp = false;
        }
        return;
    }
    moveAlongX(xOffsetScale);
    // From 0.85 the scale takes 18 steps of 0.8 to pass 15, and the frame drifts 13.2 to the right
    // with each.
    currentScale += scaleSpeed;
    if (currentScale > 2) {
        // Not clamped: a negative alpha simply draws nothing.
        opacity -= FRAME_FADE_STEP;
        setFrameAlpha(opacity);
    }
    if (currentScale >= OUT_OF_VIEW_SCALE) {
        currentScale = OUT_OF_VIEW_SCALE;
    }
    applyScale(currentScale);
    // The clamp above assigned this very value, so the exact comparison holds. Taking back the
    // last step leaves a net drift of 17 steps, which the cover's zoom retraces to the left.
    if (currentScale == OUT_OF_VIEW_SCALE) {
        moveAlongX(-xOffsetScale);
        transitionPhase = PHASE::NONE;
        gameObject().setActive(false);
    }
}

void TransitionController::coverFrame() {
    if (!endScaleDown) {
        currentScale -= scaleSpeed;
        moveAlongX(-xOffsetScale);
        // From 15 the scale first falls below 5.5 on step 12, at 5.4; the seven steps from there
        // to step 18 add 0.15 each, so the frame is fully opaque just as the zoom ends.
        if (currentScale < 5.5f) {
            opacity = std::min(1.0f, opacity + FRAME_FADE_STEP);
        }
        setFrameAlpha(opacity);
        applyScale(currentScale);
        if (currentScale <= BOUNCE_FLOOR) {
            currentScale = BOUNCE_FLOOR;
            endScaleDown = true;
            applyScale(currentScale);
            moveAlongX(xOffsetScale);
        }
        return;
    }
    engine::Vec3 p = gameObject().localPosition();
    // Both x and y are set to 0 so that the frame is centred on its parent wherever the zoom
    // ended; z is kept.
    gameObject().setLocalPosition({0, 0, p.z});
    currentScale += scaleBounceSpeed;
    applyScale(currentScale);
    if (currentScale < 1) {
        return;
    }
    // The scale is raised and put back to 1 on each later frame too, while the cover's alpha grows
    // by 0.04 from 0 over about 25 frames.
    currentScale = 1;
    applyScale(currentScale);
    centerOpacity += opacityFadeSpeed;
    setCoverAlpha(centerOpacity);
    // After an asynchronous request this scene can go on updating, and the flag keeps later frames
    // from asking again.
    if (centerOpacity < 1 || loadStarted) {
        return;
    }
    loadStarted = true;
    if (engine::SpriteRenderer* loading = loadingRenderer()) {
        loading->visible = true;
        world().loadSceneAsync(nextScene);
    } else {
        // The engine frees this scene's objects and builds the next while the screen is covered.
        world().loadScene(nextScene);
    }
}

} // namespace skyhop
