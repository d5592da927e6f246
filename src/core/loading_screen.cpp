/*
 * Covers scene changes and passes camera moves to the animators. After start the screen hides
 * itself unless a load has begun; SceneLoaderFtn shows it again and accepts one load, with
 * loading_ shared by both paths.
 */
#include "core/loading_screen.h"

#include "menus/menu_records.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace sc {

namespace {
constexpr int kInitialisationSceneIndex = 1;
}  // namespace

void LoadingScreen::Awake() { Instance = this; }

void LoadingScreen::Start() {
    // In the menu scene the menu's own screens are the ones the back stack knows.
    if (Engine::Current().scenes().activeScene().buildIndex == kInitialisationSceneIndex)
        RegisterPanel(*this);
    Invoke("HideLoadingScreen", 0.1f);
    LiveMainMenu();
}

void LoadingScreen::AnimGotoGarage() {
    if (Animator* cam = animLiveCam.get()) {
        // Clears the opposite trigger, so a pending move to the menu cannot fire after this one.
        cam->ResetTrigger("gotoMainMenu");
        cam->SetTrigger("gotoGarage");
    }
}

void LoadingScreen::AnimGotoMainMenu() {
    if (Animator* cam = animLiveCam.get()) {
        cam->ResetTrigger("gotoGarage");
        cam->SetTrigger("gotoMainMenu");
    }
}

void LoadingScreen::AnimGotoMainMenuDirect() {
    if (Animator* cam = animLiveCam.get()) cam->SetTrigger("GoToMainMenuDirect");
}

void LoadingScreen::LiveMainMenu() {
    if (Animator* hammer = animLiveHummer.get()) hammer->SetTrigger("liveMainMenu");
    if (Animator* cam = animLiveCam.get()) cam->SetTrigger("liveMainMenu");
}

void LoadingScreen::HideLoadingScreen() {
    // A load requested within the first 0.1 s keeps the screen up; without this check the delayed
    // call would hide it mid-load.
    if (!loading_) gameObject().SetActive(false);
}

void LoadingScreen::SceneLoaderFtn(int sceneToLoad) {
    if (loading_) {
        Log::Info("LoadingScreen: scene {0} is loading already; {1} ignored", sceneToLoad, sceneToLoad);
        return;
    }
    loading_ = true;
    // The screen may have hidden itself by now, so it is activated before the coroutine starts on
    // it.
    gameObject().SetActive(true);
    StartCoroutine(LoadAfterFrame(sceneToLoad));
}

Routine LoadingScreen::LoadAfterFrame(int sceneToLoad) {
    // Puts the load off until after SceneLoaderFtn has returned, with the screen already active.
    co_await WaitForSeconds{0.01};
    Engine::Current().scenes().LoadSceneAsync(sceneToLoad);
}

}  // namespace sc
