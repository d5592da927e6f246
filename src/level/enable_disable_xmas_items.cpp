/*
 * Reads the choice each time the object is enabled; without a HUB car 0 is assumed, and with no
 * stored preference the items are hidden.
 */
#include "level/enable_disable_xmas_items.h"

#include "platform/engine/format.h"
#include "platform/engine/prefs.h"
#include "save/hub.h"

namespace sc {

void EnableDisableXmasItems::OnEnable() {
    GameObject* items = ChristmasItems.get();
    if (!items) return;
    const HUB* hub = HUB::Instance();
    const int car = hub ? hub->database.currentlySelectedCarIndex : 0;
    items->SetActive(PlayerPrefs::GetInt(Format("XmasThemeSelected_{0}", car), 0) == 1);
}

}  // namespace sc
