#pragma once
// The first scene: starts the audio layer, then, once its sound banks are loaded, shows the
// truck icon and the loading indicator and loads the initialisation scene. The wait for the
// banks is bounded: start-up goes on without sound rather than stay on the splash.

#include <string>

#include "core/base_component.h"
#include "platform/engine/routine.h"

namespace sc {

class SplashLoader final : public BaseComponent {
public:
    /// Real seconds the splash waits for the sound banks before it goes on.
    static constexpr double kBanksWaitLimit = 5;

    Ref<GameObject> TruckIcon;
    Ref<GameObject> LoadingObject;
    std::string initializationScene = "InitializationScene";

    void Awake() override;
    void Start() override;

    static void Describe(Fields<SplashLoader>& f) {
        f.add("TruckIcon", &SplashLoader::TruckIcon)
            .add("LoadingObject", &SplashLoader::LoadingObject)
            .add("initializationScene", &SplashLoader::initializationScene);
    }

private:
    Routine WaitForBanks();
    Routine LoadSceneWithDelay();
};

}  // namespace sc
