#pragma once

#include "engine/core/affine.h"
#include "engine/core/component.h"
#include "engine/core/object_id.h"
#include "engine/core/vec.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;

// A node of the scene tree: name, tag, active flag, a transform relative to its parent and the
// components attached to it. Owned by the World; refer to it across frames by `id()` or ObjectRef.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // 0..31: which collision layer its colliders are on and which cameras draw it.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Above zero while an object's components are being told that its active-in-hierarchy flag
    // flipped: until all of them have heard, what a system noted of its objects' flags may be
    // out of date.
    static int activeFlagChanging();

    // Marked for destruction; it is freed at the end of the frame.
    bool destroyed() const { return destroyed_; }

    // Objects that stay when another scene is loaded (only root objects keep the mark).
    bool persistent() const { return persistent_; }
    void setPersistent(bool persistent) { persistent_ = persistent; }

    GameObject* parent() const;
    const std::vector<ObjectId>& children() const { return children_; }
    std::vector<GameObject*> childObjects() const;
    // keepWorld: the object stays where it is on screen; otherwise its local values are kept.
    void setParent(GameObject* parent, bool keepWorld = true);
    // A direct child by name, or a path of names separated by '/'.
    GameObject* find(const std::string& path) const;

    // Local transform.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);

    // World transform. z is the sum of the depths along the parent chain.
    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec2 lossyScale() const;
    Affine localToWorld() const;
    Affine localMatrix() const;
    // Bumped whenever this object's or an ancestor's transform changes.
    std::uint64_t transformVersion() const;

    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attachComponent(std::move(component));
        return raw;
    }

    template <class T> T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }

    // Depth first, this object included.
    template <class T> T* getComponentInChildren(bool includeInactive = true) const {
        T* found = nullptr;
        visit(
            [&](const GameObject& o) {
                if (!found) {
                    found = o.getComponent<T>();
                }
                return !found;
            },
            includeInactive);
        return found;
    }

    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = true) const {
        std::vector<T*> out;
        visit(
            [&](const GameObject& o) {
                for (T* t : o.getComponents<T>()) {
                    out.push_back(t);
                }
                return true;
            },
            includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls fn on this object and its descendants, depth first, until fn returns false.
    template <class Fn> bool visit(Fn&& fn, bool includeInactive = true) const {
        if (!includeInactive && !activeSelf_) {
            return true;
        }
        if (!fn(*this)) {
            return false;
        }
        for (GameObject* child : childObjects()) {
            if (!child->visit(fn, includeInactive)) {
                return false;
            }
        }
        return true;
    }

private:
    friend class World;
    GameObject(World& world, ObjectId id, std::string name);

    void attachComponent(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void touchTransform();

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    ObjectId parent_;
    std::vector<ObjectId> children_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    std::uint64_t localVersion_ = 1;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
