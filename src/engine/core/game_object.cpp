/*
 * Keeps the scene tree consistent: links between objects are ids resolved through the World, and
 * world-space values are computed on request by walking the parent chain rather than cached.
 * Setters store local values and stamp a new version number, which lets a reader detect a change
 * in the object or an ancestor. Active state flows the other way, pushed down from a changed
 * object to its descendants, with the World told at each flip.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

#include <algorithm>

namespace engine {
namespace {
// One counter for all objects: a transform change anywhere gets a number no ancestor has seen.
std::uint64_t transformCounter = 1;
// A counter and not a flag, since a component told of one flip may cause another before the first
// notice returns.
int activeFlagNotices = 0;
} // namespace

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    GameObject* p = parent();
    refreshActive(p ? p->activeInHierarchy_ : true);
}

int GameObject::activeFlagChanging() {
    return activeFlagNotices;
}

// Recomputes the flag from the parent's and pushes it down. An unchanged result ends the walk,
// because descendants depend on this object only through that flag.
void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed_;
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    ++activeFlagNotices;
    world_->objectActiveChanged(*this);
    --activeFlagNotices;
    for (GameObject* child : childObjects()) {
        child->refreshActive(now);
    }
}

GameObject* GameObject::parent() const {
    return world_->get(parent_);
}

std::vector<GameObject*> GameObject::childObjects() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (ObjectId id : children_) {
        if (GameObject* c = world_->get(id)) {
            out.push_back(c);
        }
    }
    return out;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    for (GameObject* p = newParent; p; p = p->parent()) {
        if (p == this) {
            return; // would make a cycle
        }
    }
    // Read the world pose while the old parent link is still in place; after relinking, the same
    // calls would walk the new chain.
    Affine world = localToWorld();
    float worldZ = position().z;
    if (GameObject* old = parent()) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), id_), siblings.end());
    } else {
        auto& roots = world_->rootOrder_;
        roots.erase(std::remove(roots.begin(), roots.end(), id_), roots.end());
    }
    parent_ = newParent ? newParent->id() : ObjectId{};
    if (newParent) {
        newParent->children_.push_back(id_);
    } else {
        world_->rootOrder_.push_back(id_);
    }
    if (keepWorld) {
        Affine parentWorld = newParent ? newParent->localToWorld() : Affine{};
        float parentZ = newParent ? newParent->position().z : 0.0f;
        Affine local = parentWorld.inverse() * world;
        localPosition_ = {local.tx, local.ty, worldZ - parentZ};
        // Splits the matrix back into rotation and scale, starting from its first column. Taking
        // the y scale from the determinant keeps a mirror: a = -1, d = 1 with b = c = 0 gives sx
        // 1, det -1, sy -1 and 180 degrees, which is the same matrix.
        float sx = std::sqrt(local.a * local.a + local.b * local.b);
        float det = local.determinant();
        float sy = sx != 0 ? det / sx : 0;
        localRotation_ = std::atan2(local.b, local.a) * RAD2DEG;
        localScale_ = {sx, sy};
    }
    // Needed even when the local values stay: the new chain could otherwise report a version
    // already seen under the old one.
    touchTransform();
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

// Walks one name per level, so "a/b" takes child a, then its child b; the first child with a
// matching name wins and a missing one gives nullptr.
GameObject* GameObject::find(const std::string& path) const {
    const GameObject* node = this;
    std::size_t start = 0;
    while (node && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (GameObject* child : node->childObjects()) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        node = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

void GameObject::touchTransform() {
    localVersion_ = ++transformCounter;
}

void GameObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touchTransform();
}

void GameObject::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touchTransform();
}

void GameObject::setLocalScale(Vec2 s) {
    localScale_ = s;
    touchTransform();
}

Affine GameObject::localMatrix() const {
    return Affine::trs(localPosition_.xy(), localRotation_, localScale_);
}

Affine GameObject::localToWorld() const {
    Affine m = localMatrix();
    for (GameObject* p = parent(); p; p = p->parent()) {
        m = p->localMatrix() * m;
    }
    return m;
}

// The newest stamp on the chain: with 5 here and 9 on the parent the result is 9, and as stamps
// come from one counter, a later transform change in the chain exceeds it.
std::uint64_t GameObject::transformVersion() const {
    std::uint64_t v = localVersion_;
    for (GameObject* p = parent(); p; p = p->parent()) {
        v = std::max(v, p->localVersion_);
    }
    return v;
}

Vec3 GameObject::position() const {
    Affine m = localToWorld();
    float z = localPosition_.z;
    for (GameObject* p = parent(); p; p = p->parent()) {
        z += p->localPosition_.z;
    }
    return {m.tx, m.ty, z};
}

void GameObject::setPosition(Vec3 p) {
    GameObject* par = parent();
    if (!par) {
        setLocalPosition(p);
        return;
    }
    Vec2 local = par->localToWorld().inverse().apply(p.xy());
    setLocalPosition({local.x, local.y, p.z - par->position().z});
}

float GameObject::rotation() const {
    float r = localRotation_;
    for (GameObject* p = parent(); p; p = p->parent()) {
        r += p->localRotation_;
    }
    return r;
}

void GameObject::setRotation(float degrees) {
    GameObject* par = parent();
    setLocalRotation(par ? degrees - par->rotation() : degrees);
}

Vec2 GameObject::lossyScale() const {
    Vec2 s = localScale_;
    for (GameObject* p = parent(); p; p = p->parent()) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
    }
    return s;
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // attached() may call world() or gameObject(), which dereference owner_, so this comes first.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    raw->attached();
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        world_->componentAttached(*behaviour);
    }
}

} // namespace engine
