/*
 * Raises a payload-free event by calling its listeners, or logs one line when the list is empty.
 */
#include "core/game_event_asset.h"

#include "platform/engine/log.h"

namespace sc {

void GameEventAsset::InvokeEvent() {
    if (GameEvent.listenerCount() == 0) {
        ReportNoListener();
        return;
    }
    GameEvent.Raise();
}

void GameEventAsset::ReportNoListener() { Log::Info("GameEvent: doesn't have any listener.... "); }

}  // namespace sc
