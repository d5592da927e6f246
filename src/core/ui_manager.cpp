/*
 * Maps the game state to one drawn canvas, turns pause input into calls on the game manager or the
 * pause panel, and keeps the leaving latch. State changes arrive through the event, while input is
 * polled in Update. The static latch functions work on whichever manager Instance holds, so panels
 * need no reference to it.
 */
#include "core/ui_manager.h"

#include "core/game_manager.h"
#include "core/pause_panel.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/ui/fade_layer.h"

namespace sc {
namespace {

void Draw(const Ref<Canvas>& layer, bool drawn) {
    if (Canvas* canvas = layer.get()) canvas->SetEnabled(drawn);
}

}  // namespace

// The newest manager replaces the previous one and brings its own leaving flag, still false;
// nothing here resets the flag on an old one.
void UIManager::Awake() { Instance = this; }

void UIManager::OnEnable() {
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->AddListener(*this, &UIManager::HandleGameStateChanged);
}

void UIManager::OnDisable() {
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->RemoveListener(*this, &UIManager::HandleGameStateChanged);
}

void UIManager::HandleGameStateChanged(GameState gamestate) {
    Log::Info("Current Game State is : {0} : {1}", gamestate, LocalDateTime());
    // Every canvas is set on every change, so no record of the previous state is needed: on
    // Paused, PausedPanel goes on and the other six go off.
    Draw(FadeImageObject, gamestate == GameState::CutScene);
    Draw(HUDPanel, gamestate == GameState::GamePlay);
    Draw(RespawnPanel, gamestate == GameState::Respawn);
    Draw(LevelFailPanel, gamestate == GameState::LevelFail);
    Draw(LevelCompletePanel, gamestate == GameState::LevelComplete);
    Draw(PausedPanel, gamestate == GameState::Paused);
    Draw(LoadingPanel, gamestate == GameState::Loading);
}

void UIManager::SetFadeTrigger(const std::string& triggerName) {
    FadeLayer* fade =
        FadeImageObject ? FadeImageObject->GetComponentInChildren<FadeLayer>(true) : nullptr;
    if (!fade) {
        Log::Warning("UIManager: no fade layer for the trigger {0}", triggerName);
        return;
    }
    fade->SetTrigger(triggerName);
}

void UIManager::Update() {
    GameManager* game = GameManager::Instance.get();
    // Once a panel is leaving, the keys are ignored too, so Esc cannot resume a level that is
    // being replaced.
    if (!game || leaving) return;
    const bool pauseKey =
        Input::GetKeyDown(Key::Escape) || Input::GetControlDown(DrivingControl::Pause);
    // The state is read once, so the key press that pauses a level cannot also match the Paused
    // branch and resume it in the same frame.
    const GameState state = game->GetGameState();
    if (state == GameState::GamePlay && (pauseKey || Input::focusLost())) {
        game->pause_game();
    } else if (state == GameState::Paused && pauseKey) {
        // Resuming through the button's own handler gives the key the same checks, time-scale
        // reset and sounds as a click. Lost focus is not tested here, so it can pause but never
        // resume.
        if (PausePanel* pause = PausedPanel ? PausedPanel->GetComponent<PausePanel>() : nullptr)
            pause->ResumeButton();
    }
}

bool UIManager::BeginLeaving() {
    UIManager* manager = Instance.get();
    if (!manager) return true;
    if (manager->leaving) {
        Log::Info("UIManager: already leaving the scene; the press is ignored");
        return false;
    }
    // Test and set happen in one call: of two presses, the first gets true and the second false.
    manager->leaving = true;
    return true;
}

bool UIManager::Leaving() {
    const UIManager* manager = Instance.get();
    return manager && manager->leaving;
}

void UIManager::Describe(Fields<UIManager>& f) {
    f.add("HUDPanel", &UIManager::HUDPanel)
        .add("RespawnPanel", &UIManager::RespawnPanel)
        .add("LevelFailPanel", &UIManager::LevelFailPanel)
        .add("LevelCompletePanel", &UIManager::LevelCompletePanel)
        .add("PausedPanel", &UIManager::PausedPanel)
        .add("LoadingPanel", &UIManager::LoadingPanel)
        .add("FadeImageObject", &UIManager::FadeImageObject)
        .add("OnGameStateChangedEvent", &UIManager::OnGameStateChangedEvent);
    f.op("SetFadeTrigger", &UIManager::SetFadeTrigger);
}

}  // namespace sc
