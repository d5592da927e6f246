/*
 * Small helpers the screens use to reach the progress record, save it, show objects and lay out
 * tiles. They test for a missing record, object or advert manager themselves, so callers can pass
 * what they have.
 */
#include "menus/menu_records.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/rect_transform.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc {

GameData* Record() {
    HUB* hub = HUB::Instance();
    if (!hub) Log::Error("Menus: no progress record (HUB)");
    return hub ? &hub->database : nullptr;
}

void SaveRecord() { SaveManager::SaveData(""); }

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowAdFrame(const Ref<GameObject>& frame) {
    const Ads_Manager* ads = Ads_Manager::Instance.get();
    // With no advert manager the frame is hidden too, as it is once adverts are removed.
    Show(frame, ads && !ads->CheckAdsRemovalStatus());
}

void PlaceInGrid(GameObject& tile, int index, int count, int columns, bool centreLastRow) {
    RectTransform* rect = tile.GetComponent<RectTransform>();
    if (!rect || columns <= 0 || count <= 0) return;
    // Rounds up: 5 tiles in 3 columns give (5 + 2) / 3 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    const float width = 1.0f / static_cast<float>(columns);
    const float height = 1.0f / static_cast<float>(rows);
    const int rowIndex = index / columns;
    const int inRow = std::min(columns, count - rowIndex * columns);
    // Half a cell for each missing tile. Tile 4 of 5 in 3 columns has inRow 2, shift 0.5 and
    // column 1.5, so it spans 1.56 / 3 to 2.44 / 3 of the width. Full rows get a shift of 0.
    const float shift = centreLastRow ? 0.5f * static_cast<float>(columns - inRow) : 0.0f;
    const float column = static_cast<float>(index % columns) + shift;
    const float row = static_cast<float>(rowIndex);
    constexpr float kGap = 0.06f;  // share of a cell left free around the tile
    rect->anchorMin = {(column + kGap) * width, (row + kGap) * height};
    rect->anchorMax = {(column + 1 - kGap) * width, (row + 1 - kGap) * height};
    // Anchors alone give the size; a leftover delta or offset would push the tile out of its cell.
    rect->sizeDelta = {0, 0};
    rect->anchoredPosition = {0, 0};
}

}  // namespace sc
