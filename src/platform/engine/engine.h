#pragma once
// The running game: every live object, the frame loop and the lifecycle calls.
//
// One frame, in this order:
//   0. the oldest scene load asked for with LoadSceneAsync (scene_manager.h)
//   1. input (the frame's input hook)
//   2. Start of components enabled since the last frame
//   3. as many fixed steps of fixedDeltaTime as the frame's scaled time allows; each runs every
//      FixedUpdate, then each fixed-step system (physics: its step and then the trigger and
//      contact callbacks)
//   4. the service clock moved on (service_thread.h), then the main-thread queue drained
//   5. Start of components enabled during the fixed steps, then every Update
//   6. routines due by game time, real time, next frame or predicate
//   7. timed calls that are due
//   8. every LateUpdate, with the moving bodies shown between their last two fixed steps
//      (FixedStepSystem::BeginFrameView) so that motion is smooth at any frame rate
//   9. drawing (the frame's draw hook), then the stepped poses come back (EndFrameView)
//  10. end-of-frame routines
//  11. destruction of the objects marked for it (Destroy), whose memory is then freed.
// Lists are never changed while they are walked: a component enabled during a pass joins the
// next one, and a component disabled during a pass is skipped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace sc {

class RoutineScheduler;
class TimedCalls;
class MainThreadQueue;
class SceneManager;
class EventAssetRegistry;

/// A system stepped with the fixed steps, after every FixedUpdate (physics is one).
class FixedStepSystem {
public:
    virtual ~FixedStepSystem() = default;
    /// One fixed step of `dt` seconds of game time.
    virtual void FixedStep(float dt) = 0;
    /// Before the frame's LateUpdate: show the state `fraction` (0 to 1) of the way through the
    /// last fixed step, the part of a step the frame's time has run into the next one.
    virtual void BeginFrameView(float /*fraction*/) {}
    /// After the frame is drawn: back to the stepped state, before any other game code runs.
    virtual void EndFrameView() {}
};

/// The clocks of the running game, in seconds.
struct EngineClock {
    double time = 0;              ///< game time: scaled, the fixed-step time inside fixed steps
    double unscaledTime = 0;      ///< real time since start (the headless runner's simulated time)
    double fixedTime = 0;         ///< game time of the last fixed step
    float deltaTime = 0;          ///< scaled seconds of this frame (fixedDeltaTime in fixed steps)
    float unscaledDeltaTime = 0;  ///< real seconds of this frame
    float fixedDeltaTime = 0.02f; ///< seconds per fixed step
    float timeScale = 1;          ///< 0 pauses game time
    float maximumDeltaTime = 1.0f / 3.0f;  ///< most scaled seconds one frame may simulate
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Engine {
public:
    /// Creates the engine and makes it the current one.
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Destroys every object (OnDisable and OnDestroy run) and clears the current engine.
    ~Engine();

    /// The current engine. There is exactly one while the game runs.
    static Engine& Current();
    static bool HasCurrent();

    /// Runs one whole frame that took `unscaledDeltaTime` seconds of real time.
    void Frame(double unscaledDeltaTime);

    EngineClock& clock() { return clock_; }
    const EngineClock& clock() const { return clock_; }
    RoutineScheduler& routines() { return *routines_; }
    TimedCalls& timedCalls() { return *timedCalls_; }
    MainThreadQueue& mainThread() { return *mainThread_; }
    SceneManager& scenes() { return *scenes_; }
    /// The event assets of this game, kept for its whole run.
    EventAssetRegistry& events() { return *events_; }

    /// Shows the state between the last two fixed steps that the frame's time has reached, as
    /// Frame does for LateUpdate and drawing; a picture drawn outside a frame (a screenshot)
    /// uses it too. EndFrameView puts the stepped state back.
    void BeginFrameView();
    void EndFrameView();

    void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
    void SetDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
    /// Adds a fixed-step system; it must outlive its registration or be removed.
    void AddFixedStepSystem(FixedStepSystem* system);
    void RemoveFixedStepSystem(FixedStepSystem* system);
    /// Adds a fixed-step system the engine owns: it is destroyed after every object, so objects
    /// being destroyed can still reach it.
    FixedStepSystem& AdoptFixedStepSystem(std::unique_ptr<FixedStepSystem> system);

    GameObject& CreateObject(std::string name, Transform* parent);
    /// Marks the object for destruction at the end of this frame, or after `delay` seconds of
    /// game time.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    /// Destroys at once: OnDisable and OnDestroy run now and handles read null; the memory is
    /// kept until the end of the frame, so a caller that destroyed itself can still return.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    /// Destroys every object of the given scene at once.
    void DestroyScene(int sceneHandle);
    /// Keeps the root of this object across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    /// Releases the templates nothing holds any more once this frame's destroyed objects are
    /// freed; the scene manager asks for it when it unloads a scene.
    void ReleaseUnusedTemplates() { releaseTemplates_ = true; }

    /// Live root objects, in creation order.
    std::vector<GameObject*> Roots() const;
    /// Every live object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    /// Scene handle that new root objects get.
    int activeSceneHandle() const { return activeSceneHandle_; }
    void SetActiveSceneHandle(int handle) { activeSceneHandle_ = handle; }

    /// While held, new components are not woken; Finish wakes the finished tree as one, the way
    /// a template's objects all exist with their fields set before any Awake runs.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& engine);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine& engine_;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    enum HookList { kFixedList = 0, kUpdateList = 1, kLateList = 2 };

    // Lifecycle
    void Activate(GameObject& object);    // object became active in the hierarchy
    void Deactivate(GameObject& object);  // object became inactive in the hierarchy
    void TurnOn(Component& component);
    void TurnOff(Component& component);
    void Wake(Component& component);
    void RunPendingStarts();
    void RunHook(HookList list);
    void CompactLists();
    void CompactObjects();

    // Destruction
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void ProcessDestroyQueue();
    void StopOwnedBy(Component& component);

    EngineClock clock_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TimedCalls> timedCalls_;
    std::unique_ptr<MainThreadQueue> mainThread_;
    std::unique_ptr<EventAssetRegistry> events_;  // outlives the objects: OnDestroy may unsubscribe
    std::unique_ptr<SceneManager> scenes_;
    std::function<void()> inputHook_;
    std::function<void()> drawHook_;
    std::vector<FixedStepSystem*> fixedSystems_;
    std::vector<std::unique_ptr<FixedStepSystem>> ownedSystems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed, freed at the end of the frame
    std::vector<Component*> lists_[3];
    bool listsDirty_ = false;
    bool objectsDirty_ = false;  // an object was destroyed: the list has a hole to close
    bool releaseTemplates_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingWake_;  // added while a construction scope is open
    int constructionDepth_ = 0;
    double fixedAccumulator_ = 0;

    struct DelayedDestroy {
        double due;
        Ref<Object> target;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Object>> destroyQueue_;

    int activeSceneHandle_ = 0;
};

/// The engine's clocks as the game reads them.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static double fixedTime();
    static double realtimeSinceStartup();
    static uint64_t frameCount();
};

// The engine's free functions, as the game calls them.
inline void Destroy(GameObject& object, float delay = 0) { Engine::Current().Destroy(object, delay); }
inline void Destroy(Component& component, float delay = 0) {
    Engine::Current().Destroy(component, delay);
}
inline void DontDestroyOnLoad(GameObject& object) { Engine::Current().DontDestroyOnLoad(object); }

/// Hands task to the main-thread queue of the running engine; safe from any thread. Dropped,
/// unrun, when no engine runs (a service answering after the game ended).
void PostToMainThread(std::function<void()> task);

}  // namespace sc
