#pragma once
// The switch of the gameplay scene's screen overlays: on every game-state change exactly the
// overlay of the new state is drawn (the fade in CutScene, the HUD in GamePlay, the respawn
// offer, the fail, complete and pause panels, the loading panel). Overlays are hidden by turning
// off their canvas, never by disabling them, so their components keep listening while hidden.
//
// It also holds the scene's one "leaving" latch: once a panel starts leaving the scene (home,
// restart, next level) every panel button is dead, so no second leave or resume can act on a
// scene on its way out. And it takes the desktop's pause keys: Esc or the controller's Start
// pauses a running level and resumes a paused one; losing the window's focus pauses.

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/ui/canvas.h"

namespace sc {

class UIManager final : public BaseComponent {
public:
    static inline Ref<UIManager> Instance;

    Ref<Canvas> HUDPanel;
    Ref<Canvas> RespawnPanel;
    Ref<Canvas> LevelFailPanel;
    Ref<Canvas> LevelCompletePanel;
    Ref<Canvas> PausedPanel;
    Ref<Canvas> LoadingPanel;
    Ref<Canvas> FadeImageObject;  ///< the FadeLayer the triggers drive sits below it
    sc::OnGameStateChanged* OnGameStateChangedEvent = nullptr;
    bool leaving = false;  ///< a panel has started leaving the scene

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The pause keys and the window's focus.
    void Update() override;

    /// Draws exactly the overlay of `gamestate`.
    void HandleGameStateChanged(GameState gamestate);
    /// Sets the trigger ("FadeIn", "FadeOut") on the fade layer.
    void SetFadeTrigger(const std::string& triggerName);

    /// Starts leaving the scene; false when a leave is already under way, and the caller then
    /// does nothing. Without a UI manager there is no latch and every call is true.
    static bool BeginLeaving();
    /// A panel has started leaving the scene.
    static bool Leaving();

    static void Describe(Fields<UIManager>& f);
};

}  // namespace sc
