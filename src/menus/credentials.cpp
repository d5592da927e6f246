#include "menus/credentials.h"

#include "menus/player_profile.h"
#include "platform/engine/log.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc {

void Credentials::save_continue() { save_in_database(true); }

void Credentials::cancel() { save_in_database(false); }

void Credentials::save_in_database(bool value) {
    HUB* hub = HUB::Instance();
    if (!hub) return;
    const std::string refusal = PlayerProfile::Save(hub->database, name ? name->text() : "",
                                                    age ? age->text() : "", value);
    if (message) message->text = refusal;
    if (!refusal.empty()) {
        Log::Info("Profile not saved: {0}", refusal);
        return;
    }
    SaveManager::SaveData("");
}

void Credentials::Describe(Fields<Credentials>& f) {
    f.add("name", &Credentials::name).add("age", &Credentials::age).add("message",
                                                                        &Credentials::message);
    f.op("save_continue", &Credentials::save_continue).op("cancel", &Credentials::cancel);
}

}  // namespace sc
