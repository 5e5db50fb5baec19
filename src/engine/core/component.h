#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class GameObject;
class World;
struct Contact;
struct TriggerContact;

// Anything attached to a scene object. A component lives exactly as long as its object.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;

    // A deep copy for cloning an object tree; components that cannot be copied return nullptr and
    // are left out of the clone.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

protected:
    // Engine-side hooks for components that register with a system (colliders, sprites, audio).
    // attached: right after the component is added to its object. detached: just before the
    // object is freed. activeChanged: whenever the object's active-in-hierarchy flips.
    virtual void attached() {}
    virtual void detached() {}
    virtual void activeChanged(bool) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
};

// Game logic attached to an object. The engine calls these hooks on the main thread only, and
// only while the object is active in the hierarchy and the behaviour is enabled.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Once, when the object is instantiated or the behaviour added (after the whole template
    // tree has been built and wired), or when an inactive object first becomes active.
    virtual void awake() {}
    // Once, before the first fixedUpdate or update, whichever comes first.
    virtual void start() {}
    // Every fixed step of 0.02 s game time, in creation order, before the physics step.
    virtual void fixedUpdate() {}
    // Every frame, after the fixed steps of the frame, in creation order.
    virtual void update() {}
    // After a physics step, for each contact of one of our colliders that began in that step.
    virtual void onContactBegin(const Contact&) {}
    // After a physics step, once when a trigger and another collider start to overlap.
    virtual void onTriggerEnter(const TriggerContact&) {}
    // When the behaviour starts taking hooks (after awake) and when it stops (before destruction).
    virtual void onEnable() {}
    virtual void onDisable() {}
    // The application lost (true) or regained (false) the foreground.
    virtual void onApplicationPause(bool) {}

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool hookActive_ = false; // onEnable has run without a matching onDisable
    bool running_ = false;    // the world's passes call it: awake, enabled, active, not destroyed
    std::uint64_t order_ = 0;
    std::size_t listIndex_ = 0; // position in the world's list of behaviours
};

} // namespace engine
