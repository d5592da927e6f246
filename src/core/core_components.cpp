#include "core/core_components.h"

#include "core/check_point_manager_ui.h"
#include "core/checkpoint.h"
#include "core/checkpoint_controller.h"
#include "core/event_invoker.h"
#include "core/game_manager.h"
#include "core/level_complete_panel.h"
#include "core/level_fail_panel.h"
#include "core/pause_panel.h"
#include "core/respawn_panel.h"
#include "core/ui_manager.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterCoreComponents() {
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<EventInvoker>("EventInvoker");
    ComponentRegistry::Register<CheckpointController>("CheckpointController");
    ComponentRegistry::Register<Checkpoint>("Checkpoint");
    ComponentRegistry::Register<CheckPointManagerUI>("CheckPointManagerUI");
    ComponentRegistry::Register<LevelCompletePanel>("LevelCompletePanel");
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<RespawnPanel>("RespawnPanel");
    ComponentRegistry::Register<LevelFailPanel>("LevelFailPanel");
    ComponentRegistry::Register<PausePanel>("PausePanel");
}

}  // namespace sc
