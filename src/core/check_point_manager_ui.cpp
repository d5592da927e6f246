/*
 * Turns each announced checkpoint into a marker on the HUD strip. While enabled it listens for the
 * added event; the handler measures start, finish and checkpoint along the level root's z,
 * converts that to an x on the strip, and hands the new marker back to the checkpoint, which
 * styles it.
 */
#include "core/check_point_manager_ui.h"

#include "core/checkpoint.h"
#include "core/game_manager.h"
#include "level/level_items_container.h"

namespace sc {
namespace {

constexpr float kNoMarkerWithin = 50;  // metres past the start

}  // namespace

float CheckPointManagerUI::MarkerX(float a, float b, float c, float width) {
    // The second test also keeps the division below from a zero or negative track length. With a
    // 10, b 510, c 260 and width 400 the result is 250 / 500 * 400 = 200.
    if (c - a <= kNoMarkerWithin || b <= a) return -1;
    return (c - a) / (b - a) * width;
}

void CheckPointManagerUI::OnEnable() {
    if (OnCheckPointAddedEvent)
        OnCheckPointAddedEvent->AddListener(*this, &CheckPointManagerUI::HandleOnCheckPointAddedEvent);
}

void CheckPointManagerUI::OnDisable() {
    // Mirrors OnEnable with the same object and handler, so a disabled strip makes no markers.
    if (OnCheckPointAddedEvent)
        OnCheckPointAddedEvent->RemoveListener(*this,
                                               &CheckPointManagerUI::HandleOnCheckPointAddedEvent);
}

void CheckPointManagerUI::HandleOnCheckPointAddedEvent(Checkpoint& checkPoint) {
    const GameManager* game = GameManager::Instance.get();
    const LevelItemsContainer* level = game ? game->CurrentLevelItemContainer.get() : nullptr;
    RectTransform* strip = CheckPointHUD.get();
    // Everything is checked before instantiating, so a missing piece leaves no half-made marker
    // behind.
    if (!level || !level->start_pos || !level->final_pos || !strip || !CheckPointMarkerPrefab) return;
    // Distances along the level, in the level root's frame, so a checkpoint inside a group of
    // pieces measures the same as one placed directly.
    const Transform& root = level->transform();
    auto along = [&](const Transform& t) { return root.InverseTransformPoint(t.position()).z; };
    const float x = MarkerX(along(*level->start_pos), along(*level->final_pos),
                            along(checkPoint.transform()), strip->sizeDelta.x);
    if (x < 0) return;
    GameObject& marker = Instantiate(*CheckPointMarkerPrefab.get(), &strip->transform());
    marker.SetName("CheckPoint_" + LocalDateTime());
    if (RectTransform* rect = marker.GetComponent<RectTransform>()) rect->anchoredPosition = Vec2(x, 0);
    // Done last, since the checkpoint looks for the marker's Image to set its uncrossed picture
    // and tint.
    checkPoint.SetMarkerObject(marker);
}

void CheckPointManagerUI::Describe(Fields<CheckPointManagerUI>& f) {
    f.add("CheckPointHUD", &CheckPointManagerUI::CheckPointHUD)
        .add("CheckPointMarkerPrefab", &CheckPointManagerUI::CheckPointMarkerPrefab)
        .add("OnCheckPointAddedEvent", &CheckPointManagerUI::OnCheckPointAddedEvent);
}

}  // namespace sc
