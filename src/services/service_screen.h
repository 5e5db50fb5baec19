#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/vec.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class World;
} // namespace engine

namespace skyhop {

// A full-screen screen of an outside service (an advert, the account's lists, the exit question),
// drawn over the game by a camera of its own. While it is open the scene beneath stands still and
// hears no touches, as a phone's game does behind another app's screen: every active root object
// that does not survive scene loads is deactivated when the screen opens and reactivated when it
// closes. Objects that survive scene loads (the progress store, the sound manager, the advert
// scheduler) go on running, so the music is silenced and comes back as usual.
//
// One screen at a time: the services refuse a second while one is open.
class ServiceScreen : public engine::Behaviour {
public:
    // Where each kind of screen is built: far from anything a scene builds, and apart from each
    // other, so that no camera sees another's pictures.
    enum class SLOT { ADVERT = 0, ACCOUNT = 1, DIALOG = 2, TOAST = 3 };
    static constexpr float ORIGIN_Y = -100000;
    static constexpr float SLOT_SPACING = 2000;
    // Every screen camera draws after the scene's.
    static constexpr float CAMERA_DEPTH = 1000;
    // The view is as wide as the game's.
    static constexpr float VIEW_WIDTH = 320;

    static engine::Vec3 origin(SLOT slot);
    // A root object at the slot's origin that survives scene loads, with a child camera that
    // shows VIEW_WIDTH units across the screen. clearFirst: the camera fills the screen with
    // `background` first; otherwise it draws over the picture beneath.
    static engine::GameObject* createRoot(engine::World& world, const std::string& name, SLOT slot,
                                          engine::Color background, bool clearFirst = true);

    // Whether a screen of this kind is open in the world.
    static bool anyOpen(const engine::World& world);

    bool isOpen() const { return open_; }
    // Ends the screen: the scene resumes, closed() runs, and the object goes at the end of the
    // frame. A second call does nothing.
    void close();

    // Created: the scene beneath stops.
    void awake() override;

protected:
    // After the scene has resumed, once.
    virtual void closed() {}
    // Going away unclosed (the game shutting down) still gives the scene back.
    void detached() override;

private:
    void resumeScene();

    std::vector<engine::ObjectRef> paused_;
    bool open_ = false;
};

} // namespace skyhop
