#pragma once
// The player profile screen: the name and age typed in are stored through PlayerProfile's
// rules; an age that is not a whole number is refused with a message on the form, the stored
// age shown again and nothing stored. The gender buttons ("male", "female") show the matching
// avatar. The screen opens on the stored profile.

#include <string>

#include "menus/menu_panel.h"
#include "platform/engine/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace sc {

class Credentials final : public MenuPanel {
public:
    Ref<InputField> name, age;
    Ref<Text> message;  ///< the refusal, shown on the form; what was stored once saved
    Ref<GameObject> male_avtr, female_avtr;
    std::string f_mod_sound_name;

    void Start() override;
    void enableThis() override;

    void save_continue();
    void cancel();
    void save_in_database(bool value);
    /// A gender button pressed: "male" or "female" (the button's object name); others: nothing.
    void show_State(const std::string& toggle);

    static void Describe(Fields<Credentials>& f);

private:
    /// The fields show the stored name and age.
    void ShowStored();
};

}  // namespace sc
