/*
 * Edits a UTF-8 string by whole characters while the field has focus. Type and Backspace build a
 * changed copy and hand it to SetText, which ignores an equal text, and otherwise stores it,
 * redraws and then calls the bindings.
 */
#include "platform/ui/input_field.h"

#include "platform/engine/game_object.h"
#include "platform/ui/ui_event_system.h"

namespace sc {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CharacterCount(const std::string& utf8) {
    size_t count = 0;
    for (char c : utf8) count += !IsContinuation(c);
    return count;
}

}  // namespace

void InputField::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    InvokeAll(onValueChanged, name(), text_);
}

void InputField::Focus() {
    if (interactable) focused_ = true;
    Show();
}

void InputField::Select() { UiEventSystem::SetFocus(*this); }

void InputField::Type(const std::string& utf8) {
    if (!focused_ || utf8.empty()) return;
    std::string next = text_;
    for (size_t i = 0; i < utf8.size();) {
        // Takes a lead byte with its continuation bytes as one unit, so a two-byte letter is never
        // split.
        size_t length = 1;
        while (i + length < utf8.size() && IsContinuation(utf8[i + length])) ++length;
        const bool control = length == 1 && static_cast<unsigned char>(utf8[i]) < 0x20;
        // The limit is tested per character: with a limit of 3 and "ab" present, typing "cde" adds
        // only "c".
        if (!control && (characterLimit <= 0 || CharacterCount(next) < size_t(characterLimit)))
            next.append(utf8, i, length);
        i += length;
    }
    SetText(std::move(next));
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string next = text_;
    // Steps back over continuation bytes to the lead byte, then erases from there.
    size_t end = next.size() - 1;
    while (end > 0 && IsContinuation(next[end])) --end;
    next.erase(end);
    SetText(std::move(next));
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before Show so that the "|" cursor disappears, and before the bindings run.
    focused_ = false;
    Show();
    InvokeAll(onEndEdit, name(), text_);
}

void InputField::Show() {
    if (Text* shown = textComponent.get())
        shown->text = text_.empty() && !focused_ ? placeholder : text_ + (focused_ ? "|" : "");
}

}  // namespace sc
