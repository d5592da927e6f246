#pragma once
// The settings' part of the run summary.

#include <nlohmann/json.hpp>

namespace sc {

/// Adds "settings": the music and effects switches and volumes of the record, the brightness
/// slider, the quality level and the ghost car switch in force, and each control's binding
/// as the preferences write it ({"Gas": "Right D | A DpadRight", ...}).
void AddSettingsSummary(nlohmann::ordered_json& summary);

}  // namespace sc
