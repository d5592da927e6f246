#pragma once
// The player profile form: the name and age typed in are stored through PlayerProfile's rules;
// an age that is not a whole number is refused with a message on the form and nothing stored.

#include "core/base_component.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace sc {

class Credentials final : public BaseComponent {
public:
    Ref<InputField> name, age;
    Ref<Text> message;  ///< the refusal, shown on the form; empty once saved

    void save_continue();
    void cancel();
    void save_in_database(bool value);

    static void Describe(Fields<Credentials>& f);
};

}  // namespace sc
