#include "core/splash_loader.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace sc {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

bool SoundBanksLoaded() { return AudioSystem::Current().banksLoaded(); }

}  // namespace

void SplashLoader::Awake() {
    Log::Info("SplashLoader: started");
    AudioSystem::Current().LoadBanks();  // the audio layer's runtime and its banks
    SetShown(TruckIcon, false);
    SetShown(LoadingObject, false);
}

void SplashLoader::Start() { StartCoroutine(WaitForBanks()); }

Routine SplashLoader::WaitForBanks() {
    // Polled rather than notified, so banks loaded before this looked are not missed.
    const double giveUp = Time::realtimeSinceStartup() + kBanksWaitLimit;
    // Named, not a temporary: GCC 12 destroys a co_await operand's temporaries twice.
    WaitUntil loaded{[giveUp] { return SoundBanksLoaded() || Time::realtimeSinceStartup() >= giveUp; }};
    co_await std::move(loaded);
    if (SoundBanksLoaded())
        Log::Info("Loaded Plugins:");
    else
        Log::Warning("SplashLoader: no sound banks after {0} s; going on without sound",
                     kBanksWaitLimit);
    StartCoroutine(LoadSceneWithDelay());
}

Routine SplashLoader::LoadSceneWithDelay() {
    Log::Info("LoadSceneWithDelay:");
    co_await WaitForSeconds{0.5};
    SetShown(TruckIcon, true);
    co_await WaitForSeconds{0.5};
    SetShown(LoadingObject, true);
    co_await WaitForSeconds{2};
    Engine::Current().scenes().LoadSceneAsync(initializationScene);
}

}  // namespace sc
