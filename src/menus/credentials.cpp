/*
 * Shows the stored name, age and gender in a form and writes them back. Opening fills the form
 * from the HUB record; save_continue and cancel both go through save_in_database, which lets
 * PlayerProfile accept or refuse the input and saves only after acceptance. The gender buttons
 * bypass that path and change the record at once.
 */
#include "menus/credentials.h"

#include "core/panel_actions.h"
#include "menus/menu_records.h"
#include "menus/player_profile.h"
#include "platform/engine/log.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc {

void Credentials::Start() {
    RegisterPanel(*this);
    disableThis();
}

void Credentials::enableThis() {
    ShowStored();
    if (const HUB* hub = HUB::Instance()) {
        if (male_avtr) male_avtr->SetActive(hub->database.male);
        if (female_avtr) female_avtr->SetActive(hub->database.female);
    }
    if (message) message->text = "";
    MenuPanel::enableThis();
}

void Credentials::ShowStored() {
    const HUB* hub = HUB::Instance();
    if (!hub) return;
    const GameData& data = hub->database;
    // The placeholder name "Default" and an age of 0 are shown as empty fields, so the player does
    // not have to delete them first.
    if (name) name->SetText(data.player_name == "Default" ? "" : data.player_name);
    if (age) age->SetText(data.age > 0 ? std::to_string(data.age) : "");
}

void Credentials::show_State(const std::string& toggle) {
    HUB* hub = HUB::Instance();
    if (!hub || (toggle != "male" && toggle != "female")) return;
    PlayPanelSound(f_mod_sound_name, "Select");
    const bool male = toggle == "male";
    if (male_avtr) male_avtr->SetActive(male);
    if (female_avtr) female_avtr->SetActive(!male);
    // The two flags are written as opposites, so exactly one is set after a press.
    hub->database.male = male;
    hub->database.female = !male;
}

void Credentials::save_continue() { save_in_database(true); }

void Credentials::cancel() { save_in_database(false); }

void Credentials::save_in_database(bool value) {
    HUB* hub = HUB::Instance();
    if (!hub) return;
    const std::string refusal = PlayerProfile::Save(hub->database, name ? name->text() : "",
                                                    age ? age->text() : "", value);
    // A refusal puts the stored age back but leaves the typed name, so only the age has to be
    // entered again.
    if (!refusal.empty()) {
        Log::Info("Profile not saved: {0}", refusal);
        if (age) age->SetText(hub->database.age > 0 ? std::to_string(hub->database.age) : "");
        if (message) message->text = refusal;
        return;
    }
    SaveManager::SaveData("");
    // Reads the record back, so the form shows what was kept and not what was typed.
    ShowStored();
    if (message) message->text = value ? "Profile saved" : "Profile cleared";
}

void Credentials::Describe(Fields<Credentials>& f) {
    f.add("name", &Credentials::name)
        .add("age", &Credentials::age)
        .add("message", &Credentials::message)
        .add("male_avtr", &Credentials::male_avtr)
        .add("female_avtr", &Credentials::female_avtr)
        .add("f_mod_sound_name", &Credentials::f_mod_sound_name);
    f.op("save_continue", &Credentials::save_continue)
        .op("cancel", &Credentials::cancel)
        .op("show_State", &Credentials::show_State);
}

}  // namespace sc
