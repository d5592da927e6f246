/*
 * Owns the game objects and drives them through each frame. Frame moves the clock, then runs scene
 * loading, input, due Starts, fixed steps, Update, routines, timed calls, LateUpdate and drawing,
 * and carries out queued destruction last. Components enter the per-frame lists through Wake and
 * TurnOn and leave through TurnOff, which only blanks their slots. Destroyed objects and
 * components move to graveyard_ and are freed at the end of the frame, so a hook may destroy the
 * very component it runs on. Other threads hand work over through PostToMainThread.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/engine/due_time.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/template.h"
#include "platform/engine/service_thread.h"
#include "platform/engine/timed_calls.h"

namespace sc {
namespace {

Engine* g_current = nullptr;

// Parents come before their children in the result, which is also the order in which DestroyNow
// calls the hooks.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

namespace {

// The queue service threads post to: the current engine's, guarded, since those threads may
// answer while an engine is being destroyed.
std::mutex g_queueMutex;
MainThreadQueue* g_queue = nullptr;

}  // namespace

// The lock is held during Post, so the engine's destructor can't free the queue halfway through.
// With no engine the task is dropped.
void PostToMainThread(std::function<void()> task) {
    const std::lock_guard lock(g_queueMutex);
    if (g_queue) g_queue->Post(std::move(task));
}

Engine::Engine()
    : routines_(std::make_unique<RoutineScheduler>()),
      timedCalls_(std::make_unique<TimedCalls>()),
      mainThread_(std::make_unique<MainThreadQueue>()),
      events_(std::make_unique<EventAssetRegistry>()),
      scenes_(std::make_unique<SceneManager>(*this)) {
    // The members are built before this line, so Engine::Current() isn't yet this engine while
    // their constructors run.
    g_current = this;
    {
        const std::lock_guard lock(g_queueMutex);
        g_queue = mainThread_.get();
    }
    ServiceClock::Advance(0);  // the services count from this game's start
}

Engine::~Engine() {
    {
        const std::lock_guard lock(g_queueMutex);
        // A newer engine may already have put its own queue here, which must stay.
        if (g_queue == mainThread_.get()) g_queue = nullptr;
    }
    // OnDisable and OnDestroy hooks run here and may call Engine::Current(), so g_current is
    // cleared only at the end.
    for (GameObject* root : Roots()) DestroyNow(*root);
    graveyard_.clear();
    objects_.clear();
    fixedSystems_.clear();
    ownedSystems_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Frame(double unscaledDeltaTime) {
    // A NaN, infinite or negative time counts as 0; the frame still runs all its phases.
    if (!std::isfinite(unscaledDeltaTime) || unscaledDeltaTime < 0) unscaledDeltaTime = 0;
    EngineClock& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = static_cast<float>(unscaledDeltaTime);
    c.unscaledTime += unscaledDeltaTime;
    // The cap applies before the time scale, and to game time only. With a maximumDeltaTime of 0.1
    // and a scale of 2, a 0.5 s frame adds 0.2 s to time but 0.5 s to unscaledTime.
    const double scaled = std::min(unscaledDeltaTime, double(c.maximumDeltaTime)) *
                          std::max(c.timeScale, 0.0f);
    c.deltaTime = static_cast<float>(scaled);
    c.time += scaled;
    // Must come before the first hook of the frame, since any hook may start a routine.
    routines_->SetClock({c.time, c.unscaledTime, c.frameCount});

    scenes_->RunPendingLoad();
    if (inputHook_) inputHook_();
    RunPendingStarts();

    fixedAccumulator_ += scaled;
    const double step = c.fixedDeltaTime;
    // Runs as many whole steps as the collected time holds and carries the rest over: 0.05 s with
    // a step of 0.02 s gives two steps and leaves 0.01 s. The 1e-9 keeps a rounding error from
    // putting off a step that is due.
    while (step > 0 && fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        c.fixedTime += step;
        c.inFixedStep = true;
        RunHook(kFixedList);
        // Walks a copy, since a step may add or remove systems. One removed during the walk is
        // still called, so it must stay alive until the walk ends.
        for (FixedStepSystem* system : std::vector(fixedSystems_)) system->FixedStep(c.fixedDeltaTime);
        c.inFixedStep = false;
        // Components created during a step get their Start before the next step; RunHook passes
        // over those not started.
        RunPendingStarts();
    }

    ServiceClock::Advance(c.unscaledTime);  // service callbacks due by now reach the queue
    mainThread_->Drain();
    // Tasks from the queue may have created components, which need their Start before this frame's
    // Update.
    RunPendingStarts();
    RunHook(kUpdateList);
    routines_->ResumeFrame({c.time, c.unscaledTime, c.frameCount});
    // The owner is looked up by id, and a call whose owner no longer resolves is skipped without a
    // warning.
    timedCalls_->RunDue(c.time, [](ObjectId owner, const std::string& operation) {
        auto* component = dynamic_cast<Component*>(ResolveObject(owner));
        if (component && !component->CallOperation(operation))
            Log::Warning("Invoke: {0} has no operation named {1}", component->name(), operation);
    });
    // LateUpdate and drawing both run between the two view calls, so BeginFrameView and
    // EndFrameView must stay paired around them.
    BeginFrameView();
    RunHook(kLateList);
    if (drawHook_) drawHook_();
    EndFrameView();
    routines_->ResumeEndOfFrame();
    ProcessDestroyQueue();
}

void Engine::BeginFrameView() {
    const double step = clock_.fixedDeltaTime;
    // How far the leftover time reaches into the next step: 0.01 s of a 0.02 s step gives 0.5. The
    // clamp catches the slightly negative remainder the step tolerance can leave.
    const float fraction =
        step > 0 ? static_cast<float>(std::clamp(fixedAccumulator_ / step, 0.0, 1.0)) : 1.0f;
    for (FixedStepSystem* system : std::vector(fixedSystems_)) system->BeginFrameView(fraction);
}

void Engine::EndFrameView() {
    for (FixedStepSystem* system : std::vector(fixedSystems_)) system->EndFrameView();
}

void Engine::AddFixedStepSystem(FixedStepSystem* system) { fixedSystems_.push_back(system); }

// The engine keeps an adopted system until its own destruction; RemoveFixedStepSystem only stops
// the calls to it.
FixedStepSystem& Engine::AdoptFixedStepSystem(std::unique_ptr<FixedStepSystem> system) {
    FixedStepSystem& ref = *system;
    ownedSystems_.push_back(std::move(system));
    AddFixedStepSystem(&ref);
    return ref;
}

void Engine::RemoveFixedStepSystem(FixedStepSystem* system) {
    fixedSystems_.erase(std::remove(fixedSystems_.begin(), fixedSystems_.end(), system),
                        fixedSystems_.end());
}

void Engine::RunHook(HookList list) {
    std::vector<Component*>& components = lists_[list];
    const size_t count = components.size();  // components that join during the pass wait for the next
    // Goes by index because a hook may enable components and make the vector reallocate. Slots
    // blanked by TurnOff during the pass are skipped.
    for (size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (!component || !component->started_) continue;
        switch (list) {
            case kFixedList: component->FixedUpdate(); break;
            case kUpdateList: component->Update(); break;
            case kLateList: component->LateUpdate(); break;
        }
    }
}

void Engine::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        // Start may create or enable more components; they collect in the emptied list and the
        // outer loop takes them in the same call.
        batch.swap(pendingStart_);
        for (const Ref<Component>& ref : batch) {
            Component* component = ref.get();
            // A component switched off and on again before its Start is queued twice; started_
            // lets only the first entry through.
            if (component && component->on_ && !component->started_) {
                component->started_ = true;
                component->Start();
            }
        }
    }
}

void Engine::CompactObjects() {
    if (!objectsDirty_) return;
    objectsDirty_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        // DestroyNow finds an object's slot by this index, so it must follow every move. With
        // slots A, empty, C, the object C moves to slot 1 and gets index 1.
        objects_[i]->objectIndex_ = kept;
        if (i != kept) objects_[kept] = std::move(objects_[i]);
        ++kept;
    }
    objects_.resize(kept);
}

void Engine::CompactLists() {
    if (!listsDirty_) return;
    for (int list = 0; list < 3; ++list) {
        std::vector<Component*>& components = lists_[list];
        size_t kept = 0;
        for (Component* component : components) {
            if (!component) continue;
            // Keeps TurnOff pointing at the right slot after the gaps close; the order of the
            // components doesn't change.
            component->listSlot_[list] = static_cast<int32_t>(kept);
            components[kept++] = component;
        }
        components.resize(kept);
    }
    listsDirty_ = false;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::Wake(Component& component) {
    // While a ConstructionScope is open, waking waits until the outermost one closes, so Awake
    // doesn't meet a half-built object.
    if (constructionDepth_ > 0) {
        pendingWake_.push_back(&component);
        return;
    }
    if (!component.awoken_) {
        // Set before the call, so a hook that leads back here can't run Awake twice.
        component.awoken_ = true;
        component.Awake();
    }
    // Checked after Awake, which may have disabled or destroyed the component or hidden its
    // object.
    if (component.enabled_ && !component.destroyed_ && component.gameObject_->activeInHierarchy())
        TurnOn(component);
}

void Engine::TurnOn(Component& component) {
    // A component enabled before its Awake is left alone here; Wake turns it on afterwards.
    if (component.on_ || component.destroyed_ || !component.awoken_) return;
    component.on_ = true;
    for (int list = 0; list < 3; ++list) {
        // The list index doubles as the bit number in HookBits, so both must keep the same order.
        if (!(component.hooks_ & (1u << list))) continue;
        component.listSlot_[list] = static_cast<int32_t>(lists_[list].size());
        lists_[list].push_back(&component);
    }
    if (!component.started_) pendingStart_.push_back(&component);
    // Comes last, so an OnEnable that disables its own component finds it fully listed and TurnOff
    // can undo it.
    component.OnEnable();
}

void Engine::TurnOff(Component& component) {
    if (!component.on_) return;
    component.on_ = false;
    for (int list = 0; list < 3; ++list) {
        int32_t& slot = component.listSlot_[list];
        if (slot < 0) continue;
        // Blanked rather than erased, because RunHook may be walking this list and the other
        // components' slots must stay valid.
        lists_[list][static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        listsDirty_ = true;
    }
    component.OnDisable();
}

void Engine::Activate(GameObject& object) {
    // Goes by index with the size read anew each time, since Awake or OnEnable may add components.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy()) return;  // a hook hid the object again
        Component& component = *object.components_[i];
        if (&component != object.transform_) Wake(component);
    }
    // A copy, since hooks may change the children. A child that is switched off itself stays off,
    // along with everything below it.
    for (Transform* child : std::vector(object.transform_->children())) {
        GameObject& childObject = child->gameObject();
        if (childObject.activeSelf_ && childObject.activeInHierarchy()) Activate(childObject);
    }
}

void Engine::Deactivate(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        TurnOff(component);
        // Hiding an object stops the routines of all its components, even disabled ones, whereas
        // disabling a component leaves its routines running. Timed calls stay pending in both
        // cases.
        routines_->StopAll(component.id());
    }
    for (Transform* child : std::vector(object.transform_->children()))
        if (child->gameObject().activeSelf_) Deactivate(child->gameObject());
}

Engine::ConstructionScope::ConstructionScope(Engine& engine) : engine_(engine) {
    ++engine_.constructionDepth_;
}

Engine::ConstructionScope::~ConstructionScope() {
    // Only the outermost scope wakes the components; its list is swapped out first, so scopes
    // opened by the hooks collect into a fresh one.
    if (--engine_.constructionDepth_ > 0) return;
    std::vector<Ref<Component>> woken;
    woken.swap(engine_.pendingWake_);
    for (const Ref<Component>& ref : woken) {
        Component* component = ref.get();
        // Components on inactive objects are passed over here and woken by Activate later.
        if (component && component->gameObject_->activeInHierarchy()) engine_.Wake(*component);
    }
}

// ---------------------------------------------------------------------------------------------
// Objects and destruction

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& object = *owned;
    // The scene is the active one, even when the parent belongs to another.
    object.sceneHandle_ = activeSceneHandle_;
    object.objectIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    object.Attach(std::make_unique<Transform>(), nullptr, 0);
    if (parent) {
        // The link is written on both sides by hand, and only after Attach, which gives the object
        // its transform.
        object.transform_->parent_ = parent;
        parent->children_.push_back(object.transform_);
        object.transform_->Invalidate();
    }
    return object;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    // Slots of destroyed objects stay empty until CompactObjects runs, hence the null check.
    for (const auto& object : objects_)
        if (object && !object->destroyed_ && !object->transform_->parent()) roots.push_back(object.get());
    return roots;
}

void Engine::Destroy(GameObject& object, float delay) {
    if (object.destroyed_) return;
    if (delay > 0) {
        // Due on the scaled game clock, so the wait stands still while the time scale is 0.
        delayedDestroys_.push_back({clock_.time + delay, &object});
    } else if (!object.destroyQueued_) {
        object.destroyQueued_ = true;
        destroyQueue_.push_back(&object);
    }
}

void Engine::Destroy(Component& component, float delay) {
    if (&component == component.gameObject_->transform_) {
        Log::Warning("Destroy: the transform of {0} cannot be removed", component.name());
        return;
    }
    if (delay > 0)
        delayedDestroys_.push_back({clock_.time + delay, &component});
    else
        destroyQueue_.push_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void Engine::DestroyImmediate(Component& component) {
    if (&component == component.gameObject_->transform_) {
        Log::Warning("Destroy: the transform of {0} cannot be removed", component.name());
        return;
    }
    DestroyNow(component);
}

void Engine::DestroyScene(int sceneHandle) {
    for (GameObject* root : Roots())
        if (root->sceneHandle_ == sceneHandle) DestroyNow(*root);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // DestroyScene looks only at the handles of roots, so marking the root keeps the whole tree.
    object.transform_->root().gameObject().sceneHandle_ = kPersistentScene;
}

void Engine::StopOwnedBy(Component& component) {
    routines_->StopAll(component.id());
    timedCalls_->Cancel(component.id());
}

void Engine::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked before any hook runs, so a hook that destroys one of these
    // objects again returns at once. All OnDisable calls then come before the first OnDestroy.
    for (GameObject* go : subtree) go->destroyed_ = true;
    for (GameObject* go : subtree)
        for (size_t i = 0; i < go->components_.size(); ++i) TurnOff(*go->components_[i]);
    for (GameObject* go : subtree)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component& component = *go->components_[i];
            StopOwnedBy(component);
            if (component.destroyed_) continue;
            component.destroyed_ = true;
            // A component that never had its Awake gets no OnDestroy either.
            if (component.awoken_) component.OnDestroy();
        }
    object.transform_->DetachFromParent();
    for (GameObject* go : subtree) {
        for (auto& component : go->components_) component->Invalidate();
        go->Invalidate();
        // Ownership moves to the graveyard, so pointers still in use further up the call stack
        // stay valid until the frame ends.
        graveyard_.push_back(std::move(objects_[go->objectIndex_]));
        objectsDirty_ = true;
    }
}

void Engine::DestroyNow(Component& component) {
    if (component.destroyed_) return;
    TurnOff(component);
    StopOwnedBy(component);
    component.destroyed_ = true;
    if (component.awoken_) component.OnDestroy();
    component.Invalidate();
    auto& owned = component.gameObject_->components_;
    // Searched only after the hooks, which may have added or removed components in the meantime.
    auto it = std::find_if(owned.begin(), owned.end(),
                           [&component](const auto& c) { return c.get() == &component; });
    if (it == owned.end()) return;
    graveyard_.push_back(std::move(*it));
    owned.erase(it);
}

void Engine::ProcessDestroyQueue() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        // An entry whose target is already gone is dropped without waiting for its time.
        if (IsDue(clock_.time, it->due) || !it->target) {
            if (it->target) destroyQueue_.push_back(it->target);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Hooks run by a destruction may queue more; the loop takes those in the same frame.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (const Ref<Object>& ref : batch) {
            Object* target = ref.get();
            if (auto* object = dynamic_cast<GameObject*>(target))
                DestroyNow(*object);
            else if (auto* component = dynamic_cast<Component*>(target))
                DestroyNow(*component);
        }
    }
    // Frees the destroyed components before unused assets are released, since they may hold the
    // last references to them.
    graveyard_.clear();
    if (releaseTemplates_) {
        releaseTemplates_ = false;
        Template::ReleaseUnused();
        Resources::ReleaseUnused();
    }
    // Slots move only after the queue is empty; this must not happen while RunHook is walking a
    // list.
    CompactObjects();
    CompactLists();
}

// ---------------------------------------------------------------------------------------------
// Time

float Time::deltaTime() {
    const EngineClock& c = Engine::Current().clock();
    // Inside a fixed step the hooks read the step length here, so the same code works in
    // FixedUpdate and Update; time() switches clocks in the same way.
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().clock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero and negative lengths are ignored and the previous step stays in force.
    if (seconds > 0) Engine::Current().clock().fixedDeltaTime = seconds;
}
float Time::timeScale() { return Engine::Current().clock().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = std::max(scale, 0.0f); }
double Time::time() {
    const EngineClock& c = Engine::Current().clock();
    return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::unscaledTime() { return Engine::Current().clock().unscaledTime; }
double Time::fixedTime() { return Engine::Current().clock().fixedTime; }
// The sum of the frame times passed to Frame, so it doesn't move within a frame.
double Time::realtimeSinceStartup() { return Engine::Current().clock().unscaledTime; }
uint64_t Time::frameCount() { return Engine::Current().clock().frameCount; }

}  // namespace sc
