#pragma once
// A line the player types into: a click gives it the keyboard, typed text is added (up to
// characterLimit characters), Backspace takes the last character back, Return or a click
// elsewhere ends the edit and calls onEndEdit with the text. While it has the keyboard, the
// panels' arrow and Enter navigation leaves the keys to it.

#include <string>
#include <vector>

#include "platform/ui/operation_binding.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace sc {

class InputField final : public Selectable {
public:
    Ref<Text> textComponent;  ///< shows the text, or the placeholder while it is empty
    std::string placeholder;
    int characterLimit = 0;  ///< characters; 0 for no limit
    std::vector<OperationBinding> onValueChanged;
    std::vector<OperationBinding> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    bool isFocused() const { return focused_; }

    // Called by the UI event system.
    void Focus();
    void Type(const std::string& utf8);
    void Backspace();
    void EndEdit();
    /// Takes the keyboard as a click on it would (a key or controller button asked for it).
    void Select();

    void Start() override { Show(); }
    void OnDisable() override { focused_ = false; }

    static void Describe(Fields<InputField>& f) {
        f.base<Selectable>();
        f.add("text", &InputField::text_).add("textComponent", &InputField::textComponent);
        f.add("placeholder", &InputField::placeholder)
            .add("characterLimit", &InputField::characterLimit);
        f.add("onValueChanged", &InputField::onValueChanged)
            .add("onEndEdit", &InputField::onEndEdit);
        f.op("Select", &InputField::Select);
    }

private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace sc
