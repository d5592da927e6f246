#pragma once
// The menu scene's loading screen: hides itself 0.1 s after the menu starts, and shows itself
// again while a level loads. A second load asked for while one runs (a double tap on a level) is
// ignored. It registers with the menu screen controller only in the initialisation scene. It also sets the triggers of the menu backdrop's animators.

#include "menus/menu_panel.h"
#include "platform/animation/animator.h"
#include "platform/engine/routine.h"

namespace sc {

class LoadingScreen final : public MenuPanel {
public:
    static inline Ref<LoadingScreen> Instance;

    Ref<Animator> animLiveHummer;  ///< the backdrop's hammer prop
    Ref<Animator> animLiveCam;     ///< the backdrop camera

    void Awake() override;
    void Start() override;

    /// Shows the loading screen and loads the scene of that build index.
    void SceneLoaderFtn(int sceneToLoad);
    void AnimGotoGarage();
    void AnimGotoMainMenu();
    void AnimGotoMainMenuDirect();
    void LiveMainMenu();
    void HideLoadingScreen();
    bool loading() const { return loading_; }

    static void Describe(Fields<LoadingScreen>& f) {
        f.add("animLiveHummer", &LoadingScreen::animLiveHummer)
            .add("animLiveCam", &LoadingScreen::animLiveCam);
        f.op("SceneLoaderFtn", &LoadingScreen::SceneLoaderFtn)
            .op("AnimGotoGarage", &LoadingScreen::AnimGotoGarage)
            .op("AnimGotoMainMenu", &LoadingScreen::AnimGotoMainMenu)
            .op("AnimGotoMainMenuDirect", &LoadingScreen::AnimGotoMainMenuDirect)
            .op("LiveMainMenu", &LoadingScreen::LiveMainMenu)
            .op("HideLoadingScreen", &LoadingScreen::HideLoadingScreen);
    }

private:
    Routine LoadAfterFrame(int sceneToLoad);

    bool loading_ = false;
};

}  // namespace sc
