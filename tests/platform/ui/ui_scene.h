#pragma once
// A small fixture for UI tests: an engine with the UI types, elements built in a line each,
// and frames of scripted pointer, key and controller input.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_event_system.h"

namespace sc::test {

/// Stands in for the game's driving controls: records each call of its five operations.
class RecordingInputs final : public Component {
public:
    std::vector<std::string> calls;  ///< "gas_input(true)", ...

    static void Describe(Fields<RecordingInputs>& f) {
        f.op("gas_input", &RecordingInputs::gas_input)
            .op("reverse_input", &RecordingInputs::reverse_input);
        f.op("brake_input", &RecordingInputs::brake_input)
            .op("front_flip", &RecordingInputs::front_flip);
        f.op("back_flip", &RecordingInputs::back_flip);
    }

private:
    void Note(const char* op, bool pressed) {
        calls.push_back(std::string(op) + (pressed ? "(true)" : "(false)"));
    }
    void gas_input(bool pressed) { Note("gas_input", pressed); }
    void reverse_input(bool pressed) { Note("reverse_input", pressed); }
    void brake_input(bool pressed) { Note("brake_input", pressed); }
    void front_flip(bool pressed) { Note("front_flip", pressed); }
    void back_flip(bool pressed) { Note("back_flip", pressed); }
};

class UiScene : public ::testing::Test {
protected:
    UiScene() {
        RegisterUiComponents();
        ComponentRegistry::Register<RecordingInputs>("Inputs");
        Input::Reset();
        UiEventSystem::Reset();
        Screen::SetSize(1920, 1080);
    }
    ~UiScene() override {
        Input::Reset();
        UiEventSystem::Reset();
        Screen::SetSize(1280, 720);
    }

    GameObject& MakeCanvas(int sortingOrder = 0) {
        GameObject& object = GameObject::Create("Canvas");
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    /// An element under `parent` with its rectangle and, when `image`, an image that takes pointers.
    GameObject& MakeRect(GameObject& parent, const std::string& name, Vec2 anchorMin,
                         Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size, bool image = true) {
        GameObject& object = GameObject::Create(name, &parent.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        if (image) object.AddComponent<Image>();
        return object;
    }

    /// One frame of input events, then the UI's handling of them.
    void Frame(const std::function<void()>& events) {
        Input::BeginEvents();
        events();
        Input::EndEvents(1.0f / 60);
        UiEventSystem::Process();
    }
    void Tap(int finger, Vec2 at, bool down) {
        Frame([&] { Input::SetTouch(finger, at, down); });
    }

    Engine engine;
};

}  // namespace sc::test
