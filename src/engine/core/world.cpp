/*
 * Keeps scene objects in reusable slots and their behaviours in one flat list in creation order,
 * with a running count per block so that passes can skip idle stretches. A behaviour is awoken and
 * enabled when attached to an active object or when the outermost build scope closes, and started
 * just before its first update of either kind. destroy only marks objects; endFrame frees them and
 * then performs a pending scene load. Freeing raises the slot's generation, which makes old ids
 * resolve to nothing.
 */
#include "engine/core/world.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {
// Not owned. The newest World sets it, and the free function resolveObject looks ids up through
// it.
World* liveWorld = nullptr;
// Entries per block of the behaviour list. Chunks are built in one go, so their behaviours sit
// side by side and their blocks go dark together when the chunk is switched off.
constexpr std::size_t BLOCK = 64;
} // namespace

GameObject* resolveObject(ObjectId id) {
    return liveWorld ? liveWorld->get(id) : nullptr;
}

World::World() {
    slots_.emplace_back(); // index 0 is never handed out
    liveWorld = this;
}

World::~World() {
    // Free everything through the normal path so systems hear each component go.
    for (GameObject* root : roots()) {
        destroy(root);
    }
    flushDestroyed();
    // Cleared after the flush, so references used inside onDisable and detached still resolve. The
    // test leaves a World constructed later in place.
    if (liveWorld == this) {
        liveWorld = nullptr;
    }
}

World* World::current() {
    return liveWorld;
}

// --- Objects -------------------------------------------------------------------------------

GameObject* World::create(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken after the branch above, because emplace_back may move the slots. A reused slot already
    // carries the raised generation from freeObject.
    Slot& slot = slots_[index];
    ObjectId id{index, slot.generation};
    slot.object.reset(new GameObject(*this, id, std::move(name)));
    GameObject* object = slot.object.get();
    ++liveCount_;
    rootOrder_.push_back(id);
    if (parent) {
        object->setParent(parent, false);
    }
    return object;
}

// After slot 5 of generation 1 is freed, its generation is 2 and the id {5, 1} yields nullptr. An
// object that is only marked by destroy still resolves until the flush.
GameObject* World::get(ObjectId id) const {
    if (id.isNull() || id.index >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

void World::destroy(GameObject* object) {
    if (!object || object->destroyed_) {
        return;
    }
    // Only the top of the tree is queued, since the flush walks down from it. The flags are set on
    // the whole tree now, and recount brings the running counts in line without waiting for the
    // flush.
    pendingDestroy_.push_back(object->id());
    object->visit([this](const GameObject& o) {
        auto& marked = const_cast<GameObject&>(o);
        marked.destroyed_ = true;
        recount(marked);
        return true;
    });
}

// Returns a snapshot, so callers can create or destroy objects while looping over it.
std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    out.reserve(rootOrder_.size());
    for (ObjectId id : rootOrder_) {
        if (GameObject* o = get(id)) {
            out.push_back(o);
        }
    }
    return out;
}

GameObject* World::findByName(const std::string& name) const {
    GameObject* found = nullptr;
    for (GameObject* root : roots()) {
        root->visit(
            [&](const GameObject& o) {
                // Marked objects are passed over here, although get would still return them.
                if (o.name() == name && o.activeInHierarchy() && !o.destroyed()) {
                    found = const_cast<GameObject*>(&o);
                }
                return !found;
            },
            false);
        if (found) {
            break;
        }
    }
    return found;
}

// --- Behaviour lifecycle ---------------------------------------------------------------------

void World::componentAttached(Behaviour& behaviour) {
    // A clone arrives with its original's flags; it is a new behaviour.
    behaviour.awoken_ = false;
    behaviour.started_ = false;
    behaviour.hookActive_ = false;
    behaviour.running_ = false;
    // Never zero for an attached behaviour, since numbering starts at 1; zero marks an entry for
    // removal in compactBehaviours.
    behaviour.order_ = nextOrder_++;
    behaviour.listIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
    // The 65th behaviour opens the second block. Its count can start at 0 because the new
    // behaviour is not running yet.
    if (behaviours_.size() > runningPerBlock_.size() * BLOCK) {
        runningPerBlock_.push_back(0);
    }
    if (buildDepth_ > 0) {
        // Held as a Ref, so an entry whose object is freed before the scope closes reads as empty.
        pendingAwake_.emplace_back(&behaviour);
    } else {
        activate(behaviour);
    }
}

void World::activate(Behaviour& behaviour) {
    GameObject& object = behaviour.gameObject();
    // Nothing is lost by leaving early: objectActiveChanged calls activate again when the object
    // is switched on.
    if (!object.activeInHierarchy() || object.destroyed()) {
        return;
    }
    if (!behaviour.awoken_) {
        // Set before the hook so that a nested activate cannot call awake twice, and before
        // recount because the running flag depends on it.
        behaviour.awoken_ = true;
        recount(behaviour);
        behaviour.awake();
    }
    // The object's state is tested again because awake may have switched it off or destroyed it.
    // hookActive_ pairs the hooks: onEnable is not repeated until onDisable has run.
    if (behaviour.enabled_ && !behaviour.hookActive_ && object.activeInHierarchy() &&
        !object.destroyed()) {
        behaviour.hookActive_ = true;
        behaviour.onEnable();
    }
}

void World::deactivate(Behaviour& behaviour) {
    // A behaviour that never got onEnable gets no onDisable. The flag drops first, so a nested
    // call does not repeat the hook.
    if (behaviour.hookActive_) {
        behaviour.hookActive_ = false;
        behaviour.onDisable();
    }
}

void World::recount(Behaviour& behaviour) {
    bool running = behaviour.order_ != 0 && behaviour.awoken_ && behaviour.isActiveAndEnabled();
    // The count moves only when the flag flips, so repeated calls do no harm. Skipping a call
    // after a state change would leave the block's count wrong, and a pass could then overlook the
    // whole block.
    if (running == behaviour.running_) {
        return;
    }
    behaviour.running_ = running;
    std::uint32_t& count = runningPerBlock_[behaviour.listIndex_ / BLOCK];
    count = running ? count + 1 : count - 1;
}

void World::recount(GameObject& object) {
    for (auto& c : object.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            recount(*b);
        }
    }
}

void World::objectActiveChanged(GameObject& object) {
    bool active = object.activeInHierarchy();
    // Loops by index and rereads the size, because a hook may attach further components to this
    // object and invalidate iterators.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b) {
            recount(*b);
        }
        c->activeChanged(active);
        if (b) {
            if (!active) {
                // While a build scope is open, a behaviour not yet awoken is left alone, so awake
                // cannot run before the builder is done. One that is already awoken gets onEnable
                // at once.
                deactivate(*b);
            } else if (buildDepth_ == 0 || b->awoken_) {
                activate(*b);
            }
        }
    }
}

World::BuildScope::BuildScope(World& world) : world_(world) {
    ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
    // Scopes nest, as when clone calls itself for each child; only the outermost one goes on to
    // run the hooks.
    if (--world_.buildDepth_ > 0) {
        return;
    }
    std::vector<Ref<Behaviour>> pending;
    // Moved to a local list because awake may open scopes of its own, which fill and drain
    // pendingAwake_ during this loop.
    pending.swap(world_.pendingAwake_);
    for (auto& ref : pending) {
        if (Behaviour* b = ref.get()) {
            world_.activate(*b);
        }
    }
}

bool World::ensureStarted(Behaviour& behaviour) {
    if (!behaviour.started_) {
        behaviour.started_ = true;
        behaviour.start();
    }
    // start may have disabled the behaviour or its object, so callers run the update only when
    // this is true. start itself is not repeated later, as the flag stays set.
    return behaviour.isActiveAndEnabled();
}

template <class Fn> void World::forEachBehaviour(Fn&& fn) {
    // Behaviours added during the pass join it from the next pass. A block's count is read when
    // the pass reaches it, so hooks that switch later behaviours on or off are seen in time.
    std::size_t count = behaviours_.size();
    for (std::size_t start = 0; start < count; start += BLOCK) {
        if (runningPerBlock_[start / BLOCK] == 0) {
            continue;
        }
        std::size_t end = std::min(start + BLOCK, count);
        for (std::size_t i = start; i < end; ++i) {
            // Indexing stays valid when a hook adds behaviours and the list reallocates. Removal
            // is left to flushDestroyed, so entries do not shift under a pass.
            Behaviour* b = behaviours_[i];
            if (b->running_) {
                fn(*b);
            }
        }
    }
}

void World::runFixedUpdates() {
    forEachBehaviour([this](Behaviour& b) {
        if (ensureStarted(b)) {
            b.fixedUpdate();
        }
    });
}

void World::runUpdates() {
    forEachBehaviour([this](Behaviour& b) {
        if (ensureStarted(b)) {
            b.update();
        }
    });
}

void World::sendContact(GameObject& target, const Contact& contact) {
    for (Behaviour* b : target.getComponents<Behaviour>()) {
        // Tested right before each call, so a handler can silence a later behaviour on the same
        // object. started_ is not checked: a behaviour created during the fixed pass can receive a
        // contact before its start.
        if (b->awoken_ && b->isActiveAndEnabled()) {
            b->onContactBegin(contact);
        }
    }
}

void World::sendTrigger(GameObject& target, const TriggerContact& contact) {
    for (Behaviour* b : target.getComponents<Behaviour>()) {
        if (b->awoken_ && b->isActiveAndEnabled()) {
            b->onTriggerEnter(contact);
        }
    }
}

void World::broadcastApplicationPause(bool paused) {
    // Does not go through ensureStarted, so this hook too can come before start.
    forEachBehaviour([paused](Behaviour& b) { b.onApplicationPause(paused); });
}

// --- Destruction ------------------------------------------------------------------------------

void World::flushDestroyed() {
    // Hooks may destroy more objects. Those land in the emptied pendingDestroy_ and are handled in
    // another round of the same flush.
    while (!pendingDestroy_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(pendingDestroy_);
        std::vector<GameObject*> doomed;
        // A child destroyed before its parent in the same frame is reached twice; free it once.
        std::unordered_set<const GameObject*> seen;
        for (ObjectId id : batch) {
            if (GameObject* root = get(id)) {
                root->visit([&](const GameObject& o) {
                    if (seen.insert(&o).second) {
                        doomed.push_back(const_cast<GameObject*>(&o));
                    }
                    return true;
                });
            }
        }
        // Hooks first, while every doomed object is still whole.
        std::size_t firstGone = behaviours_.size();
        for (GameObject* o : doomed) {
            for (auto& c : o->components_) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    deactivate(*b);
                    // Marks the entry for compaction, while firstGone tracks the lowest affected
                    // index so that the part of the list before it need not be rebuilt.
                    b->order_ = 0;
                    firstGone = std::min(firstGone, b->listIndex_);
                    behavioursDirty_ = true;
                }
            }
        }
        for (GameObject* o : doomed) {
            for (auto& c : o->components_) {
                c->detached();
            }
        }
        // Must come before the objects are freed: the list holds raw pointers, and compaction
        // reads order_ through them.
        if (behavioursDirty_) {
            compactBehaviours(firstGone);
            behavioursDirty_ = false;
        }
        for (GameObject* o : doomed) {
            freeObject(*o);
        }
    }
}

void World::compactBehaviours(std::size_t firstGone) {
    // Everything before the first freed entry keeps its place and its block's count.
    std::size_t from = firstGone / BLOCK * BLOCK;
    // With firstGone at 130, from is 128: blocks 0 and 1 stay as they are, and the counts from
    // block 2 on are rebuilt below.
    std::fill(runningPerBlock_.begin() + from / BLOCK, runningPerBlock_.end(), 0);
    std::size_t kept = from;
    for (std::size_t i = from; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->order_ == 0) {
            continue;
        }
        // recount finds the block through this index, so it has to follow the entry to its new
        // place. Survivors keep their relative order, and with it the creation order of the
        // passes.
        b->listIndex_ = kept;
        if (b->running_) {
            ++runningPerBlock_[kept / BLOCK];
        }
        behaviours_[kept++] = b;
    }
    behaviours_.resize(kept);
    // Rounds up: 128 entries need 2 blocks, 129 need 3.
    runningPerBlock_.resize((kept + BLOCK - 1) / BLOCK);
}

void World::freeObject(GameObject& object) {
    ObjectId id = object.id();
    // If the parent was freed earlier in the batch, its id no longer resolves; the root list is
    // then searched and has nothing to remove.
    if (GameObject* parent = get(object.parent_)) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
    } else {
        rootOrder_.erase(std::remove(rootOrder_.begin(), rootOrder_.end(), id), rootOrder_.end());
    }
    Slot& slot = slots_[id.index];
    slot.object.reset();
    // Zero stands for "no object", so a generation that wraps around continues at 1.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    freeSlots_.push_back(id.index);
    --liveCount_;
}

void World::endFrame() {
    flushDestroyed();
    if (pendingScene_.empty()) {
        return;
    }
    // loadScene leaves the counter at 0 and loads in this call; loadSceneAsync sets 1, so this
    // call counts down and the next one loads.
    if (pendingSceneFrames_ > 0) {
        --pendingSceneFrames_;
        return;
    }
    performSceneLoad();
}

// --- Templates --------------------------------------------------------------------------------

void World::registerTemplate(const std::string& name, TemplateBuilder builder) {
    // Registering a name again replaces its builder; objects already built are unaffected.
    templates_[name] = std::move(builder);
}

bool World::hasTemplate(const std::string& name) const {
    return templates_.count(name) != 0;
}

GameObject* World::instantiate(const std::string& name, GameObject* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        logWarning("no template named \"" + name + "\"");
        return nullptr;
    }
    // Covers the builder and setParent, so awake already sees the final parent. The hooks have run
    // by the time the caller gets the object, unless an outer scope is still open.
    BuildScope scope(*this);
    GameObject* object = it->second(*this);
    if (object && parent) {
        object->setParent(parent, false);
    }
    return object;
}

GameObject* World::clone(const GameObject& original, GameObject* parent) {
    BuildScope scope(*this);
    GameObject* copy = create(original.name(), parent);
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copy->setLocalPosition(original.localPosition());
    copy->setLocalRotation(original.localRotation());
    copy->setLocalScale(original.localScale());
    for (const auto& c : original.components()) {
        if (auto duplicate = c->clone()) {
            copy->attachComponent(std::move(duplicate));
        }
    }
    for (GameObject* child : original.childObjects()) {
        clone(*child, copy);
    }
    // Set before the scope closes, so the copy of an inactive object is not awoken until it is
    // switched on.
    copy->setActive(original.activeSelf());
    return copy;
}

// --- Scenes -----------------------------------------------------------------------------------

void World::registerScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool World::hasScene(const std::string& name) const {
    return scenes_.count(name) != 0;
}

// The names come out sorted, as the map keeps them.
std::vector<std::string> World::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) {
        names.push_back(name);
    }
    return names;
}

bool World::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        logWarning("no scene named \"" + name + "\"");
        return false;
    }
    // The last request wins: it replaces a scene still pending and drops that request's callback.
    pendingScene_ = name;
    pendingSceneFrames_ = 0;
    pendingSceneDone_ = nullptr;
    return true;
}

bool World::loadSceneAsync(const std::string& name, std::function<void()> onLoaded) {
    if (!loadScene(name)) {
        return false;
    }
    // Set after loadScene, which resets both fields.
    pendingSceneFrames_ = 1;
    pendingSceneDone_ = std::move(onLoaded);
    return true;
}

void World::performSceneLoad() {
    std::string name;
    // Name and callback are taken out first, so that a hook, builder or listener can request
    // another scene without this load overwriting it. That request waits for a later endFrame.
    name.swap(pendingScene_);
    std::function<void()> done;
    done.swap(pendingSceneDone_);
    for (GameObject* root : roots()) {
        // Only roots are asked, so a persistent root keeps its whole tree.
        if (!root->persistent()) {
            destroy(root);
        }
    }
    // The old scene's hooks finish and its objects are gone before the builder creates new ones.
    // time_.time is not reset, so pending invocations carry over.
    flushDestroyed();
    sceneName_ = name;
    time_.fixedStepsInScene = 0;
    {
        // The inner block closes the scope before the listener and the callback run, so they find
        // the new behaviours awoken.
        BuildScope scope(*this);
        scenes_[name](*this);
    }
    if (sceneLoaded_) {
        sceneLoaded_(name);
    }
    if (done) {
        done();
    }
}

// --- Delayed invocation ------------------------------------------------------------------------

void World::invoke(double delay, std::function<void()> fn, ObjectRef owner) {
    // Kept as a flag because an owner that has died and no owner at all both read as empty later.
    // Passing a null object counts as no owner.
    bool hasOwner = owner.id() != ObjectId{};
    invocations_.push_back({time_.time + delay, nextInvocation_++, std::move(fn), owner, hasOwner});
}

void World::cancelInvokes(ObjectRef owner) {
    // Compares ids, so it works after the owner is gone. An empty owner cancels nothing, since
    // entries without an owner are skipped.
    invocations_.erase(
        std::remove_if(invocations_.begin(), invocations_.end(),
                       [&](const Invocation& inv) { return inv.hasOwner && inv.owner == owner; }),
        invocations_.end());
}

void World::finishFixedStep() {
    time_.time += GameTime::FIXED_STEP;
    ++time_.fixedStepsInScene;
    ++time_.fixedStepCount;
    // A small tolerance so that "after 0.1 s" is due on the fifth step, not the sixth.
    double now = time_.time + 1e-9;
    // Due entries leave the list before any of them runs, because fn may call invoke and grow it.
    // What fn adds waits for a later step, even with a delay of 0, and cancelInvokes no longer
    // reaches entries already taken out.
    std::vector<Invocation> due;
    auto split = std::stable_partition(invocations_.begin(), invocations_.end(),
                                       [now](const Invocation& inv) { return inv.due > now; });
    std::move(split, invocations_.end(), std::back_inserter(due));
    invocations_.erase(split, invocations_.end());
    // Earliest first; equal due times run in the order they were requested.
    std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& inv : due) {
        if (!inv.hasOwner || inv.owner.get()) {
            inv.fn();
        }
    }
}

} // namespace engine
