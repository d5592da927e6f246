#pragma once
// The menus' part of the run summary.

#include <nlohmann/json.hpp>

namespace sc {

/// Adds "ui_states" ([{"state", "t"}] for each menu screen label set, real seconds) and
/// "selected_car" (the car the record will drive), and the settings (settings_summary.h).
void AddMenuSummary(nlohmann::ordered_json& summary);

}  // namespace sc
