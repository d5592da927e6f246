/*
 * Turns game-state and advert events into which of the three offer buttons are visible. The
 * Respawn state picks the buttons; advert events afterwards touch only "No thanks", hiding it at
 * once but restoring it through the main-thread queue and a coroutine. A Press call checks the
 * offer and then clicks the real button, so it has the same effect as a player's click.
 */
#include "core/respawn_panel.h"

#include "core/game_manager.h"
#include "core/panel_actions.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"

namespace sc {
namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void RespawnPanel::OnEnable() {
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->AddListener(*this, &RespawnPanel::HandleOnGameStateChangedEvent);
    if (OnAdShownEventEvent)
        OnAdShownEventEvent->AddListener(*this, &RespawnPanel::HandleOnAdShownEvent);
    if (OnRewardedAdFailedToShowEvent)
        OnRewardedAdFailedToShowEvent->AddListener(
            *this, &RespawnPanel::HandleOnRewardedAdFailedToShowEvent);
}

// Mirrors OnEnable: a listener added there needs its removal here, or a disabled panel would go on
// reacting.
void RespawnPanel::OnDisable() {
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->RemoveListener(*this,
                                                &RespawnPanel::HandleOnGameStateChangedEvent);
    if (OnAdShownEventEvent)
        OnAdShownEventEvent->RemoveListener(*this, &RespawnPanel::HandleOnAdShownEvent);
    if (OnRewardedAdFailedToShowEvent)
        OnRewardedAdFailedToShowEvent->RemoveListener(
            *this, &RespawnPanel::HandleOnRewardedAdFailedToShowEvent);
}

void RespawnPanel::HandleOnGameStateChangedEvent(GameState gamestate) {
    if (gamestate == GameState::GamePlay) PauseEngineSound(false);
    if (gamestate != GameState::Respawn) return;
    PauseEngineSound(true);
    const GameManager* game = GameManager::Instance.get();
    // With fail_counter at 1 only the free respawn shows; at 0, or without a game manager, the
    // advert respawn and "No thanks" show instead.
    const bool freeLeft = game && game->fail_counter > 0;
    Show(RespawnBtn, freeLeft);
    Show(RespawnWithAdsBtn, !freeLeft);
    Show(NoThanksBtn, !freeLeft);
}

void RespawnPanel::HandleOnAdShownEvent(bool shown) {
    if (shown)
        Show(NoThanksBtn, false);
    else
        QueueCloseButtonReset();
}

void RespawnPanel::HandleOnRewardedAdFailedToShowEvent() { QueueCloseButtonReset(); }

void RespawnPanel::QueueCloseButtonReset() {
    // The queued call holds a Ref and looks the panel up again, because the panel may be destroyed
    // before the queue runs.
    Engine::Current().mainThread().Post([self = Ref<RespawnPanel>(this)] {
        if (RespawnPanel* panel = self.get()) panel->StartCoroutine(panel->ResetCloseButton());
    });
}

Routine RespawnPanel::ResetCloseButton() {
    Log::Info("Resetting Close Button");
    // Waiting for the end of the frame lets other changes to the offer in this frame settle before
    // the test below reads which button is active.
    co_await WaitForEndOfFrame{};
    // Only the offer that shows the advertised respawn has a "No thanks".
    if (RespawnWithAdsBtn && RespawnWithAdsBtn->activeSelf()) Show(NoThanksBtn, true);
}

void RespawnPanel::Press(const Ref<GameObject>& button, const char* name) {
    if (!PanelTakesPress(GameState::Respawn, name)) return;
    // The state check alone is not enough, since the offer hides some buttons: with fail_counter
    // at 2, "Respawn with ads" passes the first check but stops here because its object is
    // inactive.
    Button* target = button ? button->GetComponent<Button>() : nullptr;
    if (!target || !button->activeInHierarchy()) {
        Log::Info("RespawnPanel: {0} is not on the offer", name);
        return;
    }
    target->Click();
}

void RespawnPanel::Describe(Fields<RespawnPanel>& f) {
    f.add("RespawnBtn", &RespawnPanel::RespawnBtn)
        .add("RespawnWithAdsBtn", &RespawnPanel::RespawnWithAdsBtn)
        .add("NoThanksBtn", &RespawnPanel::NoThanksBtn)
        .add("OnGameStateChangedEvent", &RespawnPanel::OnGameStateChangedEvent)
        .add("OnRewardedAdFailedToShowEvent", &RespawnPanel::OnRewardedAdFailedToShowEvent)
        .add("OnAdShownEventEvent", &RespawnPanel::OnAdShownEventEvent);
    f.op("PressRespawn", &RespawnPanel::PressRespawn)
        .op("PressRespawnWithAds", &RespawnPanel::PressRespawnWithAds)
        .op("PressNoThanks", &RespawnPanel::PressNoThanks);
}

}  // namespace sc
