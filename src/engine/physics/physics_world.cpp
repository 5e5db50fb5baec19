/*
 * Runs the scene's bodies and colliders in a Box2D world and carries poses both ways between it
 * and the game objects. A registered RigidBody or Collider has a binding that ties it to its Box2D
 * body or fixture, and placeCollider decides whether a fixture is made, moved, reshaped or
 * dropped. A step pulls moved objects into Box2D, steps, writes the new poses back, and then sends
 * the contacts recorded on the way. Queries pull moved objects in first too. Transform versions
 * kept on the bindings tell which objects moved since both sides last agreed.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/affine.h"
#include "engine/core/contact.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/rigid_body.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

namespace engine {

struct ColliderBinding;

// What the physics world keeps for one RigidBody.
struct BodyBinding {
    RigidBody* rigidBody = nullptr;
    // Owned by the Box2D world; removeBody destroys it before the binding goes.
    b2Body* body = nullptr;
    // Place in Impl::bodies and also the number of the matching bit in activeBodies; swapRemove
    // rewrites it for the entry it moves.
    std::size_t index = 0;
    // The object's transform version when object and body last agreed, and the body's pose then.
    std::uint64_t version = 0;
    // Kept exactly as Box2D reports it, because writeBack compares with == to tell whether the
    // body has moved.
    b2Vec2 position{0, 0};
    float angle = 0;
    // The colliders whose fixtures sit on this body.
    std::vector<ColliderBinding*> colliders;
};

// What the physics world keeps for one Collider.
struct ColliderBinding {
    Collider* collider = nullptr;
    std::size_t index = 0;
    // The fixture sits on the owner's body, or on a static body of its own when owner is null.
    BodyBinding* owner = nullptr;
    // Set only while the fixture exists and owner is null. It carries this one fixture, so the two
    // are destroyed together.
    b2Body* staticBody = nullptr;
    // Null whenever the collider is out of the simulation: disabled, inactive, destroyed, without
    // an outline or too thin.
    b2Fixture* fixture = nullptr;
    std::uint64_t version = 0;
    // The layer last seen by syncCollider. The contact filter reads the object's live layer; this
    // copy serves to notice a change, so that existing contacts are filtered again.
    int layer = 0;
    // Object-local space to the body's frame, as the fixture's shape was last built.
    Affine shapeMap;
    // Counts the fixtures made for this collider, so a contact recorded with an older one is
    // recognised as stale.
    std::uint32_t generation = 0;
    // Keeps the warning to one per spell of being too thin; placeCollider clears it once the
    // outline is solid again.
    bool degenerateLogged = false;
};

namespace {

constexpr float UNITS = PhysicsWorld::UNITS_PER_METRE;
// Box2D cannot hold a shape thinner than its linear slop.
constexpr float MIN_FEATURE = b2_linearSlop * UNITS;
// A shape map that moved less than this (scale part, and world units for the shift) is the same.
constexpr float MAP_TOLERANCE = 1e-5f;
constexpr float SHIFT_TOLERANCE = 1e-4f;

b2Vec2 toMetres(Vec2 v) {
    return {v.x / UNITS, v.y / UNITS};
}
Vec2 toUnits(b2Vec2 v) {
    return {v.x * UNITS, v.y * UNITS};
}

struct Pose {
    b2Vec2 position;
    float angle;
};

Pose poseOf(const GameObject& object) {
    return {toMetres(object.position().xy()), object.rotation() * DEG2RAD};
}

// The frame a body's shapes are given in: the object's place and turn, without its scale.
Affine frameOf(const GameObject& object) {
    // Box2D bodies have no scale, so it is left out here; it then stays in the shape map and ends
    // up in the fixture's points.
    return Affine::trs(object.position().xy(), object.rotation(), {1, 1});
}

// The map is worked out afresh from world transforms, so rounding may change its last digits
// although the collider has not shifted against its body; the tolerance keeps that from reshaping
// the fixture. The stored map is replaced only when a shape is built, so a slow drift adds up
// until it is noticed. A NaN makes a comparison false and so counts as a change.
bool nearlyEqual(const Affine& x, const Affine& y) {
    return std::fabs(x.a - y.a) <= MAP_TOLERANCE && std::fabs(x.b - y.b) <= MAP_TOLERANCE &&
           std::fabs(x.c - y.c) <= MAP_TOLERANCE && std::fabs(x.d - y.d) <= MAP_TOLERANCE &&
           std::fabs(x.tx - y.tx) <= SHIFT_TOLERANCE && std::fabs(x.ty - y.ty) <= SHIFT_TOLERANCE;
}

Collider* colliderOf(const b2Fixture* fixture) {
    // createFixture stores the Collider pointer here. removeCollider destroys the fixture before
    // it lets go of the collider, so a live fixture leads to a registered collider.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// A solid ColliderShape (world units) as a Box2D shape (metres).
struct Box2DShape {
    b2PolygonShape polygon;
    b2CircleShape circle;
    bool isCircle = false;

    // Expects an outline that has passed isSolid: b2PolygonShape::Set asserts on fewer than three
    // corners and on corners that collapse into one another.
    explicit Box2DShape(const ColliderShape& s) : isCircle(s.kind == ColliderShape::Kind::Circle) {
        if (isCircle) {
            circle.m_p = toMetres(s.centre);
            circle.m_radius = s.radius / UNITS;
            return;
        }
        b2Vec2 points[ColliderShape::MAX_POINTS];
        for (int i = 0; i < s.count; ++i) {
            points[i] = toMetres(s.points[i]);
        }
        polygon.Set(points, s.count);
    }
    const b2Shape* get() const {
        return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon;
    }
    b2Shape::Type type() const { return isCircle ? b2Shape::e_circle : b2Shape::e_polygon; }
};

bool wanted(const Collider& collider) {
    const GameObject& object = collider.gameObject();
    return collider.enabled() && object.activeInHierarchy() && !object.destroyed();
}

// Box2D looks at a contact only while one of its bodies is awake: a static shape that appears,
// moves or changes next to a sleeping body must wake it, or the body would hang in the air or sit
// inside the shape.
void wakeAround(b2World& world, b2Fixture* fixture) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    // The contact list reaches bodies already paired with this fixture's body, the box query below
    // those that only lie near it and have no contact yet.
    for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        edge->other->SetAwake(true);
    }
    // A circle or polygon has a single child shape, so index 0 covers the whole fixture.
    world.QueryAABB(&waker, fixture->GetAABB(0));
}

// One bit per entry of a binding list: whether the entry's object is active in the hierarchy,
// set as the entry joins and each time its component hears of a flip. A binding whose object is
// inactive has nothing to sync (its body was disabled and its fixture removed as the object went
// inactive), so a sync walks only the set bits, in list order; a long run keeps thousands of
// colliders of switched-off chunks that would otherwise be walked each time.
class ActiveBits {
public:
    // Entry 70 is bit 6 of word 1.
    bool test(std::size_t i) const { return (words_[i / WORD] >> (i % WORD)) & 1u; }

    void assign(std::size_t i, bool on) {
        std::uint64_t mask = std::uint64_t{1} << (i % WORD);
        std::uint64_t& word = words_[i / WORD];
        word = on ? word | mask : word & ~mask;
    }

    // Takes the list's size after the new entry went in: with size 65 the words grow to (65 + 63)
    // / 64 = 2, and bit 64 is set or cleared.
    void pushBack(std::size_t size, bool on) {
        words_.resize((size + WORD - 1) / WORD);
        assign(size - 1, on);
    }

    // Follows swapRemove: the last of `size` entries took the place of entry i.
    void swapRemove(std::size_t i, std::size_t size) {
        std::size_t last = size - 1;
        assign(i, test(last));
        // The vacated bit must be cleared, since forEachSet visits every set bit of a word and
        // would otherwise hand out an index past the end of the list. When i is the last entry
        // itself, this also undoes the copy above.
        assign(last, false);
        // last is now the number of entries: 64 need 1 word, 65 need 2, 0 need none.
        words_.resize(last / WORD + (last % WORD != 0));
    }

    template <class Fn> void forEachSet(Fn&& fn) const {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            // Takes the lowest set bit each round and then clears it: 101000 in binary gives 3,
            // then 5. The loop works on a copy of the word.
            for (std::uint64_t bits = words_[w]; bits; bits &= bits - 1) {
                fn(w * WORD + static_cast<std::size_t>(__builtin_ctzll(bits)));
            }
        }
    }

private:
    static constexpr std::size_t WORD = 64;
    std::vector<std::uint64_t> words_;
};

template <class T>
void swapRemove(std::vector<std::unique_ptr<T>>& list, ActiveBits& bits, T* item) {
    std::size_t i = item->index;
    bits.swapRemove(i, list.size());
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

} // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    // A contact or trigger that began during the Box2D step, sent once the step is over.
    struct Began {
        Collider* a = nullptr;
        Collider* b = nullptr;
        // The fixture generations at the time of the touch, compared again at delivery to drop
        // events whose fixture has since been removed or remade.
        std::uint32_t generationA = 0;
        std::uint32_t generationB = 0;
        bool trigger = false;
        Vec2 points[2];
        int pointCount = 0;
        Vec2 normal; // from a towards b
        Vec2 velocityA;
        Vec2 velocityB;
    };

    Impl(PhysicsWorld& self_, World& world_)
        : self(self_), world(world_), box2d(toMetres(DEFAULT_GRAVITY)) {
        layerMatrix.fill(ALL_LAYERS);
        // Box2D keeps bare pointers to this object as listener and filter, so it must stay at one
        // address for as long as the Box2D world lives.
        box2d.SetContactListener(this);
        box2d.SetContactFilter(this);
    }

    PhysicsWorld& self;
    World& world;
    b2World box2d;
    // The bindings are held by pointer so that their addresses stay put while the vectors grow or
    // swap; components and other bindings point straight at them.
    std::vector<std::unique_ptr<BodyBinding>> bodies;
    std::vector<std::unique_ptr<ColliderBinding>> colliders;
    ActiveBits activeBodies;
    ActiveBits activeColliders;
    // How many of the bodies sit on each object, so that finding a collider's body asks only
    // those objects for their components.
    std::unordered_map<const GameObject*, int> bodyObjects;
    std::vector<Began> began;
    std::vector<Began> sending;
    std::array<std::uint32_t, LAYER_COUNT> layerMatrix{};
    bool queriesHitTriggers = true;

    // --- Box2D callbacks (inside the step: record only) -------------------------------------

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        // Takes the place of Box2D's own category and mask filter. One row is enough to look at
        // because setLayersCollide keeps the matrix symmetric: for layers 3 and 5 this reads bit 5
        // of row 3. The layer is used as an index, so it must lie between 0 and 31.
        int a = colliderOf(fixtureA)->gameObject().layer();
        int b = colliderOf(fixtureB)->gameObject().layer();
        return ((layerMatrix[a] >> b) & 1u) != 0;
    }

    void BeginContact(b2Contact* contact) override {
        // The Box2D world is locked during the step and bodies or fixtures cannot be made or
        // destroyed, so no game code may run from here; the event is only stored for deliver.
        b2Fixture* fixtureA = contact->GetFixtureA();
        b2Fixture* fixtureB = contact->GetFixtureB();
        Began e;
        e.a = colliderOf(fixtureA);
        e.b = colliderOf(fixtureB);
        e.generationA = e.a->binding_->generation;
        e.generationB = e.b->binding_->generation;
        e.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
        // Box2D computes no manifold for a sensor, so a trigger event keeps its points, normal and
        // velocities at their defaults.
        if (!e.trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            for (int i = 0; i < e.pointCount; ++i) {
                e.points[i] = toUnits(manifold.points[i]);
            }
            e.normal = {manifold.normal.x, manifold.normal.y};
            // The velocities are those at the first touching point, spin included, and are read
            // now because the solver is about to change them.
            b2Vec2 at = e.pointCount > 0 ? manifold.points[0] : fixtureA->GetBody()->GetPosition();
            e.velocityA = toUnits(fixtureA->GetBody()->GetLinearVelocityFromWorldPoint(at));
            e.velocityB = toUnits(fixtureB->GetBody()->GetLinearVelocityFromWorldPoint(at));
        }
        began.push_back(e);
    }

    // --- Bodies -----------------------------------------------------------------------------

    static bool present(const GameObject& object) {
        return object.activeInHierarchy() && !object.destroyed();
    }

    void applyMass(BodyBinding& b) {
        b2Body* body = b.body;
        if (body->GetType() != b2_dynamicBody) {
            return;
        }
        // Goes back to the mass the fixtures give by their density and area, which clears what an
        // earlier call has set.
        body->ResetMassData();
        b2MassData data;
        body->GetMassData(&data);
        float mass = b.rigidBody->mass_;
        if (mass > 0) {
            if (data.mass > 0) {
                // Inertia grows in step with mass, so the colliders' distribution is kept: when
                // they weigh 2 and the body asks for 6, the inertia is tripled.
                data.I *= mass / data.mass;
            } else {
                // With no collider mass to spread it over, the given mass sits at the body's
                // origin, and with zero inertia pushes do not turn it.
                data.center.SetZero();
                data.I = 0;
            }
            data.mass = mass;
            body->SetMassData(&data);
        } else if (data.mass <= 0) {
            // Nothing to weigh: Box2D would not let gravity move a massless dynamic body.
            data.mass = 1;
            data.center.SetZero();
            data.I = 0;
            body->SetMassData(&data);
        }
    }

    void applySettings(BodyBinding& b) {
        const RigidBody& rb = *b.rigidBody;
        b2Body* body = b.body;
        body->SetType(rb.type_ == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody);
        body->SetGravityScale(rb.gravityScale_);
        body->SetFixedRotation(rb.freezeRotation_);
        body->SetLinearDamping(rb.linearDamping_);
        body->SetBullet(rb.bullet_);
        // Must follow SetType and SetFixedRotation, as both make Box2D recompute the mass from the
        // fixtures and would undo a mass set by hand.
        applyMass(b);
        body->SetAwake(true);
    }

    // The body goes where game code put the object.
    void moveBodyToObject(BodyBinding& b) {
        const GameObject& object = b.rigidBody->gameObject();
        Pose pose = poseOf(object);
        b2Body* body = b.body;
        // An unchanged pose is not set again, so a sleeping body is left asleep when only the
        // version number moved on.
        if (!(pose.position == body->GetPosition()) || pose.angle != body->GetAngle()) {
            body->SetTransform(pose.position, pose.angle);
            body->SetAwake(true);
        }
        // Recording the agreed pose keeps writeBack from taking this move for a result of the
        // simulation and writing it onto the object again.
        b.position = body->GetPosition();
        b.angle = body->GetAngle();
        b.version = object.transformVersion();
    }

    void addBody(RigidBody& rb) {
        GameObject& object = rb.gameObject();
        auto binding = std::make_unique<BodyBinding>();
        BodyBinding& b = *binding;
        b.rigidBody = &rb;
        b.index = bodies.size();
        Pose pose = poseOf(object);
        b2BodyDef def;
        def.type = rb.type_ == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody;
        def.position = pose.position;
        def.angle = pose.angle;
        def.linearVelocity = toMetres(rb.velocity_);
        def.angularVelocity = rb.freezeRotation_ ? 0 : rb.angularVelocity_ * DEG2RAD;
        def.linearDamping = rb.linearDamping_;
        def.gravityScale = rb.gravityScale_;
        def.fixedRotation = rb.freezeRotation_;
        def.bullet = rb.bullet_;
        // A body on an inactive object is created all the same, but disabled; bodyPresenceChanged
        // switches it on later.
        def.enabled = present(object);
        // The object's packed id, not a pointer as in the fixtures' user data.
        def.userData.pointer = static_cast<uintptr_t>(object.id().packed());
        b.body = box2d.CreateBody(&def);
        b.position = b.body->GetPosition();
        b.angle = b.body->GetAngle();
        b.version = object.transformVersion();
        rb.physics_ = &self;
        rb.binding_ = &b;
        bodies.push_back(std::move(binding));
        activeBodies.pushBack(bodies.size(), object.activeInHierarchy());
        ++bodyObjects[&object];
        // Needed even before any fixture exists, so that a dynamic body without colliders still
        // has a mass and falls.
        applyMass(b);
        // Colliders on this object or below it that had no nearer body now move with this one.
        for (Collider* collider : object.getComponentsInChildren<Collider>()) {
            if (collider->binding_) {
                // ownerOf finds the new body through bodyObjects and rb.binding_, so both had to
                // be set before this loop. Colliders under a nearer body keep that one, and those
                // not registered yet look for their body when they are added.
                placeCollider(*collider->binding_);
            }
        }
    }

    void keepSettings(RigidBody& rb, const b2Body* body) {
        // Brings the live velocity back into the component, where addBody reads it should the
        // component join a physics world again.
        rb.velocity_ = toUnits(body->GetLinearVelocity());
        rb.angularVelocity_ = rb.freezeRotation_ ? 0 : body->GetAngularVelocity() * RAD2DEG;
    }

    void removeBody(RigidBody& rb) {
        BodyBinding* b = rb.binding_;
        keepSettings(rb, b->body);
        // A copy, because removeFixture erases entries from b->colliders while the loop runs.
        std::vector<ColliderBinding*> carried = b->colliders;
        for (ColliderBinding* c : carried) {
            // Fixtures go before the body: DestroyBody would free them too, but leave the bindings
            // pointing at freed fixtures.
            removeFixture(*c);
        }
        box2d.DestroyBody(b->body);
        rb.physics_ = nullptr;
        // Cleared before the colliders are placed again, so that ownerOf passes this component by
        // and looks further up.
        rb.binding_ = nullptr;
        auto on = bodyObjects.find(&rb.gameObject());
        if (--on->second == 0) {
            bodyObjects.erase(on);
        }
        swapRemove(bodies, activeBodies, b);
        // Whatever stays of them moves with the next body up, or turns static.
        for (ColliderBinding* c : carried) {
            placeCollider(*c);
        }
    }

    void bodyPresenceChanged(BodyBinding& b) {
        bool on = present(b.rigidBody->gameObject());
        if (on == b.body->IsEnabled()) {
            return;
        }
        if (on) {
            // syncBody skips disabled bodies, so the object may have moved meanwhile; the pose is
            // set first so that the body does not reappear at its old place.
            moveBodyToObject(b);
            b.body->SetEnabled(true);
            b.body->SetAwake(true);
        } else {
            b.body->SetEnabled(false);
        }
    }

    void syncBody(BodyBinding& b) {
        const GameObject& object = b.rigidBody->gameObject();
        if (object.destroyed()) {
            if (b.body->IsEnabled()) {
                b.body->SetEnabled(false);
            }
            return;
        }
        // The version test makes the common case of an object nobody moved cheap; only a changed
        // one has its pose compared.
        if (b.body->IsEnabled() && object.transformVersion() != b.version) {
            moveBodyToObject(b);
        }
    }

    // --- Colliders --------------------------------------------------------------------------

    BodyBinding* ownerOf(const Collider& collider) const {
        for (GameObject* o = &collider.gameObject(); o; o = o->parent()) {
            // A cheap lookup that spares asking each ancestor for its components.
            if (bodyObjects.find(o) == bodyObjects.end()) {
                continue;
            }
            RigidBody* rb = o->getComponent<RigidBody>();
            // A RigidBody without a binding is not registered, or is just being removed, so the
            // walk goes on to the ancestors.
            if (rb && rb->binding_) {
                return rb->binding_;
            }
        }
        return nullptr;
    }

    void addCollider(Collider& collider) {
        auto binding = std::make_unique<ColliderBinding>();
        ColliderBinding& c = *binding;
        c.collider = &collider;
        c.index = colliders.size();
        c.layer = collider.gameObject().layer();
        collider.physics_ = &self;
        collider.binding_ = &c;
        colliders.push_back(std::move(binding));
        // The size already counts the new entry, so the bit set is the one at c.index.
        activeColliders.pushBack(colliders.size(), collider.gameObject().activeInHierarchy());
        placeCollider(c);
    }

    void removeCollider(Collider& collider) {
        ColliderBinding* c = collider.binding_;
        removeFixture(*c);
        collider.physics_ = nullptr;
        collider.binding_ = nullptr;
        swapRemove(colliders, activeColliders, c);
    }

    // Takes the collider out of the simulation but keeps its binding, so that placeCollider can
    // put it back. Calling it with no fixture does nothing, which lets callers use it without
    // asking first.
    void removeFixture(ColliderBinding& c) {
        if (!c.fixture) {
            return;
        }
        if (BodyBinding* owner = c.owner) {
            owner->body->DestroyFixture(c.fixture);
            auto& carried = owner->colliders;
            carried.erase(std::remove(carried.begin(), carried.end(), &c), carried.end());
            // DestroyFixture recomputes the mass from the remaining fixtures, so a mass set by
            // hand has to be applied again.
            applyMass(*owner);
            owner->body->SetAwake(true);
        } else {
            box2d.DestroyBody(c.staticBody);
            c.staticBody = nullptr;
        }
        c.fixture = nullptr;
        c.owner = nullptr;
    }

    // Expects a binding without a fixture. With no owner it first makes a static body at the
    // object's pose, used by this collider alone.
    void createFixture(ColliderBinding& c, BodyBinding* owner, const Box2DShape& shape) {
        const Collider& collider = *c.collider;
        const GameObject& object = collider.gameObject();
        b2Body* body;
        if (owner) {
            body = owner->body;
        } else {
            Pose pose = poseOf(object);
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = pose.position;
            def.angle = pose.angle;
            def.userData.pointer = static_cast<uintptr_t>(object.id().packed());
            body = box2d.CreateBody(&def);
            c.staticBody = body;
        }
        b2FixtureDef def;
        // Box2D clones the shape, so the caller's temporary need not outlive this call.
        def.shape = shape.get();
        def.friction = collider.material().friction;
        def.restitution = collider.material().bounciness;
        def.density = collider.density();
        def.isSensor = collider.isTrigger();
        def.userData.pointer = reinterpret_cast<uintptr_t>(c.collider);
        c.fixture = body->CreateFixture(&def);
        c.owner = owner;
        // Events recorded with the former fixture no longer match from here on; reshape leaves the
        // number alone, so its events stay valid.
        ++c.generation;
        if (owner) {
            owner->colliders.push_back(&c);
            applyMass(*owner);
            owner->body->SetAwake(true);
        } else {
            wakeAround(box2d, c.fixture);
        }
    }

    // Changes the fixture's shape where it is, so contacts it is in go on rather than begin anew.
    void reshape(ColliderBinding& c, const Box2DShape& shape) {
        // The new shape must be of the same kind as the old one, since it is assigned over the
        // existing shape object; placeCollider compares the types first.
        b2Fixture* fixture = c.fixture;
        if (shape.isCircle) {
            *static_cast<b2CircleShape*>(fixture->GetShape()) = shape.circle;
        } else {
            *static_cast<b2PolygonShape*>(fixture->GetShape()) = shape.polygon;
        }
        b2Body* body = fixture->GetBody();
        // Setting the pose it already has refreshes the broad-phase bounds of its fixtures.
        body->SetTransform(body->GetPosition(), body->GetAngle());
        if (c.owner) {
            // The density is the same but the area may not be, so the body's mass is worked out
            // again.
            applyMass(*c.owner);
            body->SetAwake(true);
        } else {
            wakeAround(box2d, fixture);
        }
    }

    void noteDegenerate(ColliderBinding& c) {
        if (c.degenerateLogged) {
            return;
        }
        c.degenerateLogged = true;
        logWarning("collider on \"" + c.collider->gameObject().name() +
                   "\" is too thin at its current scale; it takes no part in physics until it "
                   "has area again");
    }

    // Brings the collider's fixture in line with its settings and its object: made, moved to
    // another body, re-shaped or removed as needed.
    void placeCollider(ColliderBinding& c, bool geometryChanged = false) {
        Collider& collider = *c.collider;
        const GameObject& object = collider.gameObject();
        // Recorded before the early returns, so that a collider that is unwanted or too thin is
        // not tried again at each sync until its object changes.
        c.version = object.transformVersion();
        if (!wanted(collider)) {
            removeFixture(c);
            return;
        }
        BodyBinding* owner = ownerOf(collider);
        // A fixture cannot change bodies in Box2D, so it is removed here and made anew at the end.
        if (c.fixture && owner != c.owner) {
            removeFixture(c);
        }
        const GameObject& frameObject = owner ? owner->rigidBody->gameObject() : object;
        // Takes object-local points to the world and from there into the body's frame. A collider
        // whose object sits 6 units to the right of an unturned, unscaled body object gets a shift
        // of (6, 0), and gets the same map wherever the two move together. For a static collider
        // the two objects are one, and what is left is mainly its scale.
        Affine map = frameOf(frameObject).inverse() * object.localToWorld();
        if (c.fixture && !owner) {
            Pose pose = poseOf(object);
            b2Body* body = c.staticBody;
            if (!(pose.position == body->GetPosition()) || pose.angle != body->GetAngle()) {
                // Woken twice: before the move for what rests on the shape at its old place, after
                // it for what it meets at the new one.
                wakeAround(box2d, c.fixture);
                body->SetTransform(pose.position, pose.angle);
                wakeAround(box2d, c.fixture);
            }
        }
        // The usual way out for a collider that moved along with its body: same map, same outline,
        // nothing to rebuild.
        if (c.fixture && !geometryChanged && nearlyEqual(map, c.shapeMap)) {
            return;
        }
        ColliderShape outline;
        if (!collider.outline(map, outline)) {
            removeFixture(c);
            return;
        }
        if (!outline.isSolid(MIN_FEATURE)) {
            removeFixture(c);
            noteDegenerate(c);
            return;
        }
        c.degenerateLogged = false;
        c.shapeMap = map;
        Box2DShape shape(outline);
        // The same kind of shape is changed in place and keeps its contacts; a first fixture, or a
        // change between circle and polygon, is made from scratch.
        if (c.fixture && c.fixture->GetType() == shape.type()) {
            reshape(c, shape);
            return;
        }
        removeFixture(c);
        createFixture(c, owner, shape);
    }

    void syncCollider(ColliderBinding& c) {
        const GameObject& object = c.collider->gameObject();
        if (object.destroyed()) {
            removeFixture(c);
            return;
        }
        if (!object.activeInHierarchy()) {
            // Out of the simulation already; activation puts it back where it then is.
            return;
        }
        int layer = object.layer();
        if (layer != c.layer) {
            c.layer = layer;
            if (c.fixture) {
                // Box2D does not ask the filter again for contacts it already has unless they are
                // flagged, and handles them only while a body is awake, hence the wake as well.
                c.fixture->Refilter();
                wakeAround(box2d, c.fixture);
            }
        }
        if (object.transformVersion() != c.version) {
            placeCollider(c);
        }
    }

    void materialChanged(ColliderBinding& c) {
        b2Fixture* fixture = c.fixture;
        if (!fixture) {
            return;
        }
        const Collider& collider = *c.collider;
        fixture->SetFriction(collider.material().friction);
        fixture->SetRestitution(collider.material().bounciness);
        fixture->SetDensity(collider.density());
        b2Body* body = fixture->GetBody();
        for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            // The body may carry other colliders' fixtures, whose contacts are left alone.
            if (contact->GetFixtureA() == fixture || contact->GetFixtureB() == fixture) {
                // A contact stores the mixed friction and restitution from when it was made, so
                // new values would otherwise reach only later contacts.
                contact->ResetFriction();
                contact->ResetRestitution();
            }
        }
        if (c.owner) {
            // SetDensity does not update the body's mass by itself.
            applyMass(*c.owner);
        }
    }

    // --- The step -----------------------------------------------------------------------------

    // Game code may have moved objects since the last step: bodies and static colliders follow.
    void sync() {
        // A query from a hook that hears of a flip may come before this world's components
        // have heard of it, so then every binding is looked at.
        if (GameObject::activeFlagChanging() > 0) {
            for (auto& b : bodies) {
                syncBody(*b);
            }
            for (auto& c : colliders) {
                syncCollider(*c);
            }
            return;
        }
        // Neither sync function adds or removes bindings, so the lists and bits stay as they are
        // during the walk.
        activeBodies.forEachSet([&](std::size_t i) { syncBody(*bodies[i]); });
        activeColliders.forEachSet([&](std::size_t i) { syncCollider(*colliders[i]); });
    }

    void writeBack() {
        for (auto& bp : bodies) {
            BodyBinding& b = *bp;
            b2Body* body = b.body;
            if (!body->IsEnabled()) {
                continue;
            }
            b2Vec2 position = body->GetPosition();
            float angle = body->GetAngle();
            // A body that rests is skipped, so its object's transform version does not change and
            // nothing that follows the object is updated for nothing.
            if (position == b.position && angle == b.angle) {
                continue;
            }
            GameObject& object = b.rigidBody->gameObject();
            // Box2D knows no z, so the object's own is kept.
            object.setPosition({toUnits(position), object.position().z});
            // Rotation is written only when it changed, which spares it the rounding of a trip
            // from degrees to radians and back.
            if (angle != b.angle) {
                object.setRotation(angle * RAD2DEG);
            }
            b.position = position;
            b.angle = angle;
            // Read after the writes above, so that the next sync does not take them for a move by
            // game code.
            b.version = object.transformVersion();
            for (ColliderBinding* c : b.colliders) {
                // The carried colliders moved along with the body; noting their new versions saves
                // placing each of them again at the next sync.
                c->version = c->collider->gameObject().transformVersion();
            }
        }
    }

    // Tells whether the fixture that took part in a recorded event is still there: the collider is
    // registered, has a fixture, and it has not been remade since.
    static bool current(const Collider& collider, std::uint32_t generation) {
        const ColliderBinding* c = collider.binding_;
        return c && c->fixture && c->generation == generation;
    }

    void sendTo(GameObject& target, const Collider& own, std::uint32_t generation,
                const Contact* contact, const TriggerContact* trigger) {
        // Checked before each send and not once per event, because the hook called just before may
        // have destroyed or switched off the target, or taken the collider out.
        if (target.destroyed() || !target.activeInHierarchy() || !current(own, generation)) {
            return;
        }
        if (contact) {
            world.sendContact(target, *contact);
        } else {
            world.sendTrigger(target, *trigger);
        }
    }

    void deliverSide(const Began& e, bool sideA) {
        Collider* own = sideA ? e.a : e.b;
        Collider* other = sideA ? e.b : e.a;
        std::uint32_t generation = sideA ? e.generationA : e.generationB;
        if (!current(*own, generation)) {
            return;
        }
        GameObject& ownObject = own->gameObject();
        BodyBinding* owner = own->binding_->owner;
        GameObject* bodyObject = owner ? &owner->rigidBody->gameObject() : nullptr;
        // With the body on the collider's own object there is one receiver, and this keeps it from
        // hearing of the same touch twice.
        if (bodyObject == &ownObject) {
            bodyObject = nullptr;
        }
        if (e.trigger) {
            TriggerContact trigger;
            trigger.ownCollider = own;
            trigger.otherCollider = other;
            trigger.other = other->gameObject().id();
            sendTo(ownObject, *own, generation, nullptr, &trigger);
            if (bodyObject) {
                sendTo(*bodyObject, *own, generation, nullptr, &trigger);
            }
            return;
        }
        Contact contact;
        contact.ownCollider = own;
        contact.otherCollider = other;
        contact.other = other->gameObject().id();
        contact.pointCount = e.pointCount;
        for (int i = 0; i < e.pointCount; ++i) {
            contact.points[i] = e.points[i];
        }
        // Turned so that for either receiver the normal points from its own collider towards the
        // other.
        contact.normal = sideA ? e.normal : -e.normal;
        // The other's velocity as seen from the receiver: with a at rest and b moving at (-100,
        // 0), a is told (-100, 0) and b is told (100, 0).
        contact.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        sendTo(ownObject, *own, generation, &contact, nullptr);
        if (bodyObject) {
            sendTo(*bodyObject, *own, generation, &contact, nullptr);
        }
    }

    void deliver() {
        // The events are moved aside before any hook runs, so the list being walked is not the one
        // BeginContact adds to. Both vectors keep their storage for later steps.
        sending.swap(began);
        for (const Began& e : sending) {
            deliverSide(e, true);
            deliverSide(e, false);
        }
        sending.clear();
    }

    // --- Queries ------------------------------------------------------------------------------

    bool accepts(const b2Fixture* fixture, std::uint32_t layerMask) const {
        if (fixture->IsSensor() && !queriesHitTriggers) {
            return false;
        }
        int layer = colliderOf(fixture)->gameObject().layer();
        // Bit n of the mask stands for layer n: a mask of 4 accepts layer 2 alone.
        return ((layerMask >> layer) & 1u) != 0;
    }
};

// --- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(*this, world)) {
    // From here on components find the service as they attach and register themselves; the loops
    // below are for those already there.
    world.setService<PhysicsWorld>(this);
    // Components attached before there was a physics world join now: bodies first, so that
    // the colliders find them.
    std::vector<GameObject*> objects;
    for (GameObject* root : world.roots()) {
        root->visit([&](const GameObject& o) {
            objects.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    }
    for (GameObject* o : objects) {
        for (RigidBody* body : o->getComponents<RigidBody>()) {
            impl_->addBody(*body);
        }
    }
    for (GameObject* o : objects) {
        for (Collider* collider : o->getComponents<Collider>()) {
            impl_->addCollider(*collider);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The components may outlive this world. With their links cleared, their setters go back to
    // just storing values instead of calling into freed memory.
    for (auto& c : impl_->colliders) {
        c->collider->physics_ = nullptr;
        c->collider->binding_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        impl_->keepSettings(*b->rigidBody, b->body);
        b->rigidBody->physics_ = nullptr;
        b->rigidBody->binding_ = nullptr;
    }
    // Another physics world may have taken the slot since; it is cleared only when it still points
    // here.
    if (impl_->world.service<PhysicsWorld>() == this) {
        impl_->world.setService<PhysicsWorld>(nullptr);
    }
}

Vec2 PhysicsWorld::gravity() const {
    return toUnits(impl_->box2d.GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        logError("gravity must be finite; kept the previous one");
        return;
    }
    impl_->box2d.SetGravity(toMetres(gravity));
    // Sleeping bodies do not feel gravity, so a body at rest would otherwise ignore the new value
    // until something touched it.
    for (b2Body* body = impl_->box2d.GetBodyList(); body; body = body->GetNext()) {
        body->SetAwake(true);
    }
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) {
        logError("collision layers run from 0 to 31, got " + std::to_string(a) + " and " +
                 std::to_string(b));
        return;
    }
    auto& matrix = impl_->layerMatrix;
    if (collide) {
        // Both rows are set to keep the matrix symmetric: layers 2 and 5 set bit 5 of row 2 and
        // bit 2 of row 5.
        matrix[a] |= 1u << b;
        matrix[b] |= 1u << a;
    } else {
        matrix[a] &= ~(1u << b);
        matrix[b] &= ~(1u << a);
    }
    for (auto& c : impl_->colliders) {
        if (c->fixture) {
            // Contacts made under the old matrix are looked at again at the next step; waking the
            // bodies below makes sure Box2D gets to them.
            c->fixture->Refilter();
        }
    }
    for (b2Body* body = impl_->box2d.GetBodyList(); body; body = body->GetNext()) {
        body->SetAwake(true);
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) {
        return false;
    }
    return ((impl_->layerMatrix[a] >> b) & 1u) != 0;
}

void PhysicsWorld::setQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers = hit;
}

void PhysicsWorld::step(double dt) {
    // A zero, negative or non-finite time is ignored altogether: nothing is synced and no event is
    // sent. The negated test catches NaN.
    if (!(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    impl_->sync();
    impl_->box2d.Step(static_cast<float>(dt), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    impl_->writeBack();
    // Comes last, so that hooks see the objects at their new places and may add, remove or change
    // components, the Box2D world being unlocked again.
    impl_->deliver();
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return nullptr;
    }
    impl_->sync();
    struct Query : b2QueryCallback {
        const Impl& impl;
        b2Vec2 point;
        std::uint32_t mask;
        Collider* found = nullptr;
        Query(const Impl& i, b2Vec2 p, std::uint32_t m) : impl(i), point(p), mask(m) {}
        bool ReportFixture(b2Fixture* fixture) override {
            if (impl.accepts(fixture, mask) && fixture->TestPoint(point)) {
                found = colliderOf(fixture);
                // Stops at the first match, so when several colliders overlap at the point, which
                // one is returned depends on Box2D's tree.
                return false;
            }
            return true;
        }
    } query(*impl_, toMetres(point), layerMask);
    b2AABB box;
    // The tiny box only picks candidates by their bounds; TestPoint then decides on the real
    // shape.
    box.lowerBound = query.point - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = query.point + b2Vec2(b2_epsilon, b2_epsilon);
    impl_->box2d.QueryAABB(&query, box);
    return query.found;
}

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 centre, float radius,
                                                   std::uint32_t layerMask) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius) ||
        radius < 0) {
        logError("overlap circle needs a finite centre and a radius of 0 or more");
        return {};
    }
    impl_->sync();
    struct Query : b2QueryCallback {
        const Impl& impl;
        b2CircleShape probe;
        std::uint32_t mask;
        std::vector<Collider*> found;
        Query(const Impl& i, std::uint32_t m) : impl(i), mask(m) {}
        bool ReportFixture(b2Fixture* fixture) override {
            if (!impl.accepts(fixture, mask)) {
                return true;
            }
            // The distance between the probe's centre and the fixture's core shape; the
            // polygon skin Box2D keeps for stability does not count as part of the shape.
            b2DistanceInput input;
            input.proxyA.Set(&probe, 0);
            input.proxyB.Set(fixture->GetShape(), 0);
            // The probe's centre is already in world coordinates.
            input.transformA.SetIdentity();
            input.transformB = fixture->GetBody()->GetTransform();
            input.useRadii = false;
            b2SimplexCache cache;
            // An empty cache makes b2Distance start from scratch; left unset, it would read
            // garbage as an earlier result.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            float reach = probe.m_radius;
            if (fixture->GetType() == b2Shape::e_circle) {
                // The core of a circle is just its centre, so its radius is added to the probe's:
                // radii 1 and 0.5 overlap while the centres are at most 1.5 apart.
                reach += fixture->GetShape()->m_radius;
            }
            if (output.distance <= reach) {
                // A collider has one fixture with one child shape, so it is listed at most once.
                found.push_back(colliderOf(fixture));
            }
            return true;
        }
    } query(*impl_, layerMask);
    query.probe.m_p = toMetres(centre);
    query.probe.m_radius = radius / UNITS;
    b2Vec2 extent(query.probe.m_radius + b2_epsilon, query.probe.m_radius + b2_epsilon);
    b2AABB box;
    box.lowerBound = query.probe.m_p - extent;
    box.upperBound = query.probe.m_p + extent;
    impl_->box2d.QueryAABB(&query, box);
    // A member of a local object is not moved out by a plain return, so the move is spelled out to
    // avoid copying the list.
    return std::move(query.found);
}

std::optional<PhysicsWorld::RaycastHit>
PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    float length = direction.length();
    // Testing the length also covers the direction, as a NaN or infinite component makes it
    // non-finite.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(length) ||
        !std::isfinite(distance) || length <= 0 || distance <= 0) {
        return std::nullopt;
    }
    impl_->sync();
    struct Query : b2RayCastCallback {
        const Impl& impl;
        std::uint32_t mask;
        b2Fixture* fixture = nullptr;
        b2Vec2 point{0, 0};
        b2Vec2 normal{0, 0};
        float fraction = 1;
        Query(const Impl& i, std::uint32_t m) : impl(i), mask(m) {}
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            if (!impl.accepts(f, mask)) {
                // Tells Box2D to carry on as if this fixture were not there.
                return -1;
            }
            fixture = f;
            point = p;
            normal = n;
            fraction = t;
            // Cuts the ray off at this hit, so later reports can only be nearer and the last one
            // stored is the closest. Box2D reports no hit for a shape the ray starts inside.
            return t;
        }
    } query(*impl_, layerMask);
    // The direction need not have unit length: (0, 5) with a distance of 100 ends 5 * (100 / 5) =
    // 100 units above the origin in y.
    Vec2 end = origin + direction * (distance / length);
    impl_->box2d.RayCast(&query, toMetres(origin), toMetres(end));
    if (!query.fixture) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.collider = colliderOf(query.fixture);
    hit.point = toUnits(query.point);
    hit.normal = {query.normal.x, query.normal.y};
    // The fraction runs along the full ray, so 0.25 of a distance of 200 is a hit 50 units away.
    hit.distance = query.fraction * distance;
    return hit;
}

std::size_t PhysicsWorld::bodyCount() const {
    // Also counts the static body that each simulated collider without a RigidBody has for itself.
    return static_cast<std::size_t>(impl_->box2d.GetBodyCount());
}

// --- Bridge for the components ---------------------------------------------------------------

void PhysicsWorld::addBody(RigidBody& body) {
    impl_->addBody(body);
}

void PhysicsWorld::removeBody(RigidBody& body) {
    impl_->removeBody(body);
}

void PhysicsWorld::bodyPresenceChanged(RigidBody& body) {
    // The bit has to follow each flip, since sync walks only set bits and would pass this body by.
    impl_->activeBodies.assign(body.binding_->index, body.gameObject().activeInHierarchy());
    impl_->bodyPresenceChanged(*body.binding_);
}

void PhysicsWorld::bodySettingsChanged(RigidBody& body) {
    impl_->applySettings(*body.binding_);
}

void PhysicsWorld::teleportBody(RigidBody& body) {
    impl_->moveBodyToObject(*body.binding_);
}

Vec2 PhysicsWorld::bodyVelocity(const RigidBody& body) const {
    return toUnits(body.binding_->body->GetLinearVelocity());
}

void PhysicsWorld::setBodyVelocity(RigidBody& body, Vec2 velocity) {
    body.binding_->body->SetLinearVelocity(toMetres(velocity));
}

float PhysicsWorld::bodyAngularVelocity(const RigidBody& body) const {
    return body.binding_->body->GetAngularVelocity() * RAD2DEG;
}

void PhysicsWorld::setBodyAngularVelocity(RigidBody& body, float degreesPerSecond) {
    body.binding_->body->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

void PhysicsWorld::addBodyImpulse(RigidBody& body, Vec2 impulse) {
    // Scaled like a velocity, so results stay in game units: an impulse of 100 on a mass of 2
    // changes the speed by 50 units a second. The flag wakes a sleeping body.
    body.binding_->body->ApplyLinearImpulseToCenter(toMetres(impulse), true);
}

void PhysicsWorld::addCollider(Collider& collider) {
    impl_->addCollider(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    impl_->removeCollider(collider);
}

void PhysicsWorld::colliderPresenceChanged(Collider& collider) {
    impl_->activeColliders.assign(collider.binding_->index,
                                  collider.gameObject().activeInHierarchy());
    impl_->placeCollider(*collider.binding_);
}

void PhysicsWorld::colliderKindChanged(Collider& collider) {
    // A fixture that turns into a trigger (or back) starts over, so what it overlaps begins anew.
    impl_->removeFixture(*collider.binding_);
    // The removal has to come first: with the fixture still there and its map unchanged, this call
    // would return early and leave the old sensor flag in place.
    impl_->placeCollider(*collider.binding_);
}

void PhysicsWorld::colliderGeometryChanged(Collider& collider) {
    // The map has not changed here, so the flag is what gets placeCollider past its test for an
    // unchanged map.
    impl_->placeCollider(*collider.binding_, true);
}

void PhysicsWorld::colliderMaterialChanged(Collider& collider) {
    impl_->materialChanged(*collider.binding_);
}

bool PhysicsWorld::colliderSimulated(const Collider& collider) const {
    return collider.binding_ && collider.binding_->fixture;
}

} // namespace engine
