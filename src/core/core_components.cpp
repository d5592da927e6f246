/*
 * Enters the core component types in the component registry, each under a name string equal to its
 * class name. BaseComponent::OnDestroy depends on a type being registered: it looks up the
 * component's type to find the fields to release, and returns early when there is none.
 */
#include "core/core_components.h"

#include "core/check_point_manager_ui.h"
#include "core/checkpoint.h"
#include "core/checkpoint_controller.h"
#include "core/cut_scene_pieces.h"
#include "core/event_invoker.h"
#include "core/game_manager.h"
#include "core/intro_gameplay.h"
#include "core/level_complete_panel.h"
#include "core/level_fail_panel.h"
#include "core/load_scene.h"
#include "core/loading_screen.h"
#include "core/menu_intro_helper.h"
#include "core/pause_panel.h"
#include "core/respawn_panel.h"
#include "core/splash_loader.h"
#include "core/ui_manager.h"
#include "platform/engine/component_registry.h"

namespace sc {

// A new core component needs its header included above and one line here. The template argument
// and the string are separate, so renaming a class does not change the name it is registered
// under.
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
    ComponentRegistry::Register<SplashLoader>("SplashLoader");
    ComponentRegistry::Register<LoadScene>("LoadScene");
    ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
    ComponentRegistry::Register<Helper>("Helper");
    ComponentRegistry::Register<IntroGameplay>("IntroGameplay");
    // This type and CutSceneItem share one header, cut_scene_pieces.h.
    ComponentRegistry::Register<GameStartCutScene>("GameStartCutScene");
    ComponentRegistry::Register<CutSceneItem>("CutSceneItem");
}

}  // namespace sc
