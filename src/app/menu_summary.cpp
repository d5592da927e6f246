/*
 * Collects the menu part of a run summary from state held elsewhere: the screens and panels
 * UiController recorded, the selected car in HUB, and the settings that AddSettingsSummary appends
 * last.
 */
#include "app/menu_summary.h"

#include <string>

#include "app/settings_summary.h"
#include "menus/ui_controller.h"
#include "save/hub.h"

namespace sc {

void AddMenuSummary(nlohmann::ordered_json& summary) {
    nlohmann::ordered_json states = nlohmann::ordered_json::array();
    for (const ShownUIState& shown : UiController::ShownStates())
        states.push_back({{"state", std::string(EnumName(shown.state))}, {"t", shown.seconds}});
    summary["ui_states"] = states;
    summary["panels_opened"] = UiController::OpenedPanels();
    const HUB* hub = HUB::Instance();
    // Without a HUB instance, index 0 is written.
    summary["selected_car"] = hub ? hub->database.currentlySelectedCarIndex : 0;
    AddSettingsSummary(summary);
}

}  // namespace sc
