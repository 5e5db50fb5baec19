#pragma once

#include "engine/core/game_object.h"
#include "engine/core/game_time.h"
#include "engine/core/main_queue.h"
#include "engine/core/object_id.h"
#include "engine/core/object_ref.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

struct Contact;
struct TriggerContact;

// Owns every scene object, runs the behaviours' hooks in the order the frame loop asks for, and
// keeps the registries of templates and scenes. One World is live at a time; ObjectRef resolves
// against it.
class World {
public:
    using TemplateBuilder = std::function<GameObject*(World&)>;
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();

    // --- Objects ---------------------------------------------------------------------------
    GameObject* create(std::string name, GameObject* parent = nullptr);
    GameObject* get(ObjectId id) const;
    // Marks the object and its descendants; they are freed at the end of the frame.
    void destroy(GameObject* object);
    std::vector<GameObject*> roots() const;
    // First object with this name, searching active objects depth first from the roots.
    GameObject* findByName(const std::string& name) const;
    template <class T> T* findComponent() const {
        for (GameObject* root : roots()) {
            if (T* t = root->getComponentInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    std::size_t objectCount() const { return liveCount_; }

    // --- Templates -------------------------------------------------------------------------
    void registerTemplate(const std::string& name, TemplateBuilder builder);
    bool hasTemplate(const std::string& name) const;
    // A new object tree from the named template, or nullptr (with a warning) when unknown.
    GameObject* instantiate(const std::string& name, GameObject* parent = nullptr);
    // A deep copy of an object tree; components without clone() are left out.
    GameObject* clone(const GameObject& original, GameObject* parent = nullptr);

    // While a scope is open, awake/onEnable of new behaviours wait until the outermost scope
    // closes, so a builder can wire fields before the behaviours see them.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // --- Scenes ----------------------------------------------------------------------------
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    std::vector<std::string> sceneNames() const;
    // Replaces the scene at the end of the current frame; false (and a warning) if unknown.
    bool loadScene(const std::string& name);
    // Replaces the scene at the end of the next frame, so the current scene can draw one more
    // frame (a loading indicator); onLoaded runs once the new scene is built.
    bool loadSceneAsync(const std::string& name, std::function<void()> onLoaded = {});
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    const std::string& sceneName() const { return sceneName_; }
    // Called after every scene load with the scene's name.
    void setSceneLoadedListener(std::function<void(const std::string&)> listener) {
        sceneLoaded_ = std::move(listener);
    }

    // --- Time, randomness, deferred work ----------------------------------------------------
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Random& random() { return random_; }
    MainQueue& queue() { return queue_; }
    Trace& trace() { return trace_; }

    // Runs fn after `delay` seconds of game time (checked after each fixed step), unless owner
    // was given and is gone by then.
    void invoke(double delay, std::function<void()> fn, ObjectRef owner = {});
    void cancelInvokes(ObjectRef owner);

    // --- Systems -----------------------------------------------------------------------------
    // Engine systems (physics, renderer, audio...) that components look up when attached.
    template <class T> void setService(T* service) { services_[typeid(T)] = service; }
    template <class T> T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- Frame phases, called by the frame loop in this order ---------------------------------
    // start (if not yet run) and fixedUpdate of every active behaviour, in creation order.
    void runFixedUpdates();
    // Contact callbacks recorded by the physics step.
    void sendContact(GameObject& target, const Contact& contact);
    void sendTrigger(GameObject& target, const TriggerContact& contact);
    // Advances game time by one fixed step and runs the invocations that came due.
    void finishFixedStep();
    // start (if not yet run) and update of every active behaviour, in creation order.
    void runUpdates();
    // Frees destroyed objects, then carries out a pending scene load.
    void endFrame();
    void broadcastApplicationPause(bool paused);

private:
    friend class GameObject;
    friend class Behaviour;

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    struct Invocation {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
        ObjectRef owner;
        bool hasOwner;
    };

    void componentAttached(Behaviour& behaviour);
    void activate(Behaviour& behaviour);
    void deactivate(Behaviour& behaviour);
    void objectActiveChanged(GameObject& object);
    void flushDestroyed();
    // Drops the freed behaviours from the list, from the first of them on.
    void compactBehaviours(std::size_t firstGone);
    void freeObject(GameObject& object);
    void performSceneLoad();
    bool ensureStarted(Behaviour& behaviour);
    // Brings the running flag of the behaviour (or of each behaviour on the object), and with it
    // the count of its block, in line with its state; every change of that state calls this.
    void recount(Behaviour& behaviour);
    void recount(GameObject& object);
    template <class Fn> void forEachBehaviour(Fn&& fn);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
    std::vector<ObjectId> rootOrder_;
    std::vector<Behaviour*> behaviours_;
    // How many behaviours of each block of consecutive entries a pass would run, so that passes
    // skip the blocks of switched-off chunks a long run leaves behind.
    std::vector<std::uint32_t> runningPerBlock_;
    bool behavioursDirty_ = false;
    std::uint64_t nextOrder_ = 1;
    std::vector<ObjectId> pendingDestroy_;

    int buildDepth_ = 0;
    std::vector<Ref<Behaviour>> pendingAwake_;

    std::map<std::string, TemplateBuilder> templates_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    int pendingSceneFrames_ = 0;
    std::function<void()> pendingSceneDone_;
    std::function<void(const std::string&)> sceneLoaded_;

    std::vector<Invocation> invocations_;
    std::uint64_t nextInvocation_ = 0;

    GameTime time_;
    Random random_;
    MainQueue queue_;
    Trace trace_{*this};
    std::unordered_map<std::type_index, void*> services_;
};

} // namespace engine
