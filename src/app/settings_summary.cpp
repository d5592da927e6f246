/*
 * Gathers the settings in force into one "settings" object of the run summary, reading the saved
 * record, the brightness, quality and ghost settings, and the control map.
 */
#include "app/settings_summary.h"

#include <string>

#include "menus/settings_panel.h"
#include "platform/engine/render_settings.h"
#include "platform/input/control_bindings_prefs.h"
#include "platform/render/brightness.h"
#include "save/hub.h"

namespace sc {

void AddSettingsSummary(nlohmann::ordered_json& summary) {
    nlohmann::ordered_json settings;
    // Without a hub the four sound members are left out altogether, so a reader must not count on
    // them.
    if (const HUB* hub = HUB::Instance()) {
        settings["music"] = hub->database.ismusic;
        settings["effects"] = hub->database.issound;
        settings["music_volume"] = hub->database.music_slider;
        settings["effects_volume"] = hub->database.sound_slider;
    }
    settings["brightness"] = Brightness::slider();
    settings["quality"] = QualitySettings::GetQualityLevel();
    settings["show_ghost"] = SettingsPanel::ShowGhost();
    nlohmann::ordered_json controls;
    // Keyed by the control's enum name, so renaming an enumerator changes the summary.
    for (const DrivingControl control : ControlMap::kBindable)
        controls[std::string(EnumName(control))] =
            ControlBindingsPrefs::Text(ControlMap::Binding(control));
    settings["controls"] = controls;
    summary["settings"] = settings;
}

}  // namespace sc
