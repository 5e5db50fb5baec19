#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace skyhop {

class Character;
class TextComponent;

// The camera of the game scene. It follows the rider with a lag: horizontally it leads the rider
// by 80 units unless the current platform group wants it centred, vertically it eases towards
// the height of the last platform landed on. It never goes left of a fixed edge, never past the
// end of a normal level and never below the lowest point of the run. Around it sit the screen
// shake and the bouncing number plate of a new best platform in endless play; at the end of an
// endless run it pans up to the end screen.
//
// A behaviour on the scene's camera object (the one with the engine camera whose half-height the
// screen fit sets). Reached through `instance`.
class GameCamera : public engine::Behaviour {
public:
    // Horizontal lead over the rider, and the leftmost camera x.
    static constexpr float LEAD = 80;
    static constexpr float LEFT_LIMIT = 104;
    // At the start the camera sits this far below the rider (plus the character offset).
    static constexpr float START_DROP = 69;
    // The camera never stays more than this far below the rider.
    static constexpr float PULL_UP = 170;
    static constexpr float Y_EASING = 20;
    // Easing divisors of the horizontal follow: normal, and right after a centring change.
    static constexpr float NORMAL_X_COEF = 5;
    static constexpr float SLOW_X_COEF = 30;
    static constexpr float X_COEF_DECAY = 0.5f;
    static constexpr int CENTER_CHANGE_STEPS = 50;
    // In normal play the camera stops this far left of the level's end cell.
    static constexpr float RIGHT_END_BACK = 72;
    static constexpr float SHAKE_DECAY = 0.2f;
    static constexpr float SHAKE_PERIOD = 2.8f;
    // The pan up to the end screen.
    static constexpr float END_SCREEN_DROP = 820;
    static constexpr int RAIL_FADE_STEP = 10;
    static constexpr float RAIL_FADE = 0.06f;
    static constexpr int PAN_ACCELERATION_STEPS = 34;
    static constexpr float PAN_ACCELERATION = 1.2f;
    static constexpr float PAN_TOP_SPEED = 22;
    static constexpr float PAN_EASING = 5.5f;
    static constexpr float PAN_MIN_SPEED = 1.5f;
    static constexpr float DEPTH = -10;

    // The camera of the running game scene, or nullptr.
    static GameCamera* instance;

    // Target height of the camera.
    float cameraYLocked = 0;
    // The current platform group wants the rider centred (no lead).
    bool cameraCentered = false;
    // Fixed steps since cameraCentered last changed; 0 = settled.
    int cameraCenterChangeTimer = 0;
    // Divisor of the horizontal easing.
    float cameraXSpeedCoef = NORMAL_X_COEF;
    // Camera x at the start of the last follow update (the street scenery drifts by it).
    float camXLast = 0;
    // Lowest camera y of the run.
    float cameraLowerLimit = 0;
    // Opacity of the falling platforms' railings during the pan.
    float railFadingOpacity = 1;
    float screenShakeXValue = 0;
    float screenShakeYValue = 0;
    // The number plate being bounced, and the step of the bounce (0 = none).
    engine::Ref<TextComponent> bouncingText;
    int bouncingTextTimer = 0;
    // The camera has been placed over the rider's start.
    bool lazyStarted = false;

    ~GameCamera() override;

    // The camera will sit cameraYCharacterOffset below a platform's height.
    void setCameraYLocked(float yPlatform);
    // Both amplitudes, replacing the current ones.
    void screenShake(float xValue, float yValue);
    void cameraCenterChange(bool centered);
    void startBouncingTextEffect(TextComponent* text);

    // Created: becomes the instance.
    void awake() override;
    // Every fixed step: the placement over the start (once the rider has started), then the
    // follow or the pan, then the bouncing number.
    void fixedUpdate() override;

private:
    void cameraStart(const Character& character);
    void cameraUpdate();
    void panToEndScreen();
    void follow();
    void bounceStep();
    Character* character() const;
};

} // namespace skyhop
