#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object_id.h"

namespace engine {

GameObject* resolveObject(ObjectId id);

// A reference to a scene object that reads as empty once the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object) : id_(object ? object->id() : ObjectId{}) {}
    explicit ObjectRef(ObjectId id) : id_(id) {}

    GameObject* get() const { return resolveObject(id_); }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }
    bool operator==(const ObjectRef& o) const { return id_ == o.id_; }
    bool operator!=(const ObjectRef& o) const { return id_ != o.id_; }

private:
    ObjectId id_;
};

// A reference to a component that reads as empty once its object is destroyed. Components live as
// long as their objects, so the object's generation check guards the component pointer too.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* component)
        : id_(component ? component->gameObject().id() : ObjectId{}), component_(component) {}

    T* get() const { return resolveObject(id_) ? component_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* object() const { return resolveObject(id_); }
    void reset() {
        id_ = {};
        component_ = nullptr;
    }
    bool operator==(const Ref& o) const { return id_ == o.id_ && component_ == o.component_; }
    bool operator!=(const Ref& o) const { return !(*this == o); }

private:
    ObjectId id_;
    T* component_ = nullptr;
};

} // namespace engine
