/*
 * Turns a frame's input into calls on UI components. Process delivers pointer events first, then
 * the buttons' driving controls, the wheel and last the keyboard, so a field pressed in this frame
 * already gets this frame's typed text. Down raycasts and records what the finger pressed; Move
 * and Up act on that record rather than on whatever lies under the finger by then. Fingers and
 * focus share one static State, whose Ref handles can turn null between frames and are tested when
 * read.
 */
#include "platform/ui/ui_event_system.h"

#include <map>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace sc {
namespace {

struct Finger {
    Ref<Selectable> pressed;  // what the finger went down on
    Ref<ScrollView> scroll;   // the scroll view around it, if any
    Vec2 start{0};
    Vec2 last{0};
    bool dragging = false;  // the finger scrolls
};

struct State {
    std::map<int, Finger> fingers;
    Ref<InputField> focus;
    bool keyboardTaken = false;  // a field had the keys during this frame's delivery
};

State& S() {
    static State state;
    return state;
}

bool TakesPointers(const GameObject& object) {
    const Image* image = object.GetComponent<Image>();
    if (image && image->enabled() && image->raycastTarget) return true;
    const Text* text = object.GetComponent<Text>();
    return text && text->enabled() && text->raycastTarget;
}

// Depth-first from the last child (drawn on top) to the first, children before their parent.
GameObject* Hit(const GameObject& object, Vec2 point) {
    if (!object.activeInHierarchy()) return nullptr;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const ScrollView* scroll = object.GetComponent<ScrollView>();
    // A point outside an enabled scroll view rules out its whole subtree. Other rectangles do not
    // limit their children, so a child that sticks out of its parent can still be hit.
    if (rect && scroll && scroll->enabled() && !rect->ScreenRect().Contains(point)) return nullptr;
    const auto& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const GameObject& child = (*it)->gameObject();
        if (child.GetComponent<Canvas>()) continue;  // raycast as a canvas of its own
        if (GameObject* hit = Hit(child, point)) return hit;
    }
    if (rect && TakesPointers(object) && rect->ScreenRect().Contains(point))
        return const_cast<GameObject*>(&object);
    return nullptr;
}

template <class T>
T* Above(GameObject* object) {
    return object ? object->GetComponentInParent<T>() : nullptr;
}

Selectable* HandlerAt(Vec2 point) {
    Selectable* s = Above<Selectable>(UiEventSystem::Raycast(point));
    return s && s->isActiveAndEnabled() ? s : nullptr;
}

// A field passed as `except` goes on with its edit when pressed again; null ends whichever edit is
// running.
void EndFocus(const Selectable* except) {
    InputField* field = S().focus.get();
    if (field && field != except) {
        field->EndEdit();
        S().focus.reset();
    }
}

void Down(int fingerId, Vec2 point) {
    GameObject* hit = UiEventSystem::Raycast(point);
    Selectable* handler = Above<Selectable>(hit);
    // A disabled or non-interactable handler absorbs the press: the search does not go on to one
    // further up. The finger is still recorded, so it can scroll.
    if (handler && (!handler->isActiveAndEnabled() || !handler->interactable)) handler = nullptr;
    EndFocus(handler);
    Finger finger{handler, Above<ScrollView>(hit), point, point};
    if (auto* button = dynamic_cast<Button*>(handler)) button->PointerDown(fingerId);
    if (auto* slider = dynamic_cast<Slider*>(handler)) slider->DragTo(point);
    if (auto* field = dynamic_cast<InputField*>(handler)) {
        field->Focus();
        S().focus = field;
    }
    S().fingers[fingerId] = finger;
}

void Move(int fingerId, Vec2 point) {
    auto it = S().fingers.find(fingerId);
    // Moves of a finger with no recorded press are ignored, as after Reset.
    if (it == S().fingers.end()) return;
    Finger& f = it->second;
    Selectable* pressed = f.pressed.get();
    // The slider is tested first, so dragging one inside a scroll view moves the slider and not
    // the view.
    if (auto* slider = dynamic_cast<Slider*>(pressed)) {
        slider->DragTo(point);
    } else if (ScrollView* scroll = f.scroll.get()) {
        // The first drag covers the whole way from the start, so the content catches up with the
        // finger. Moves of 6 and then 14 pixels from the start scroll by 0 and 14; going on to 20
        // scrolls by 6 more.
        if (!f.dragging && glm::distance(point, f.start) > UiEventSystem::kDragThreshold) {
            f.dragging = true;
            if (auto* button = dynamic_cast<Button*>(pressed)) button->PointerCancel(fingerId);
            // With the press forgotten, Up has nothing to release or click, so a toggle does not
            // flip after a scroll.
            f.pressed.reset();
            scroll->Drag(point - f.start);
        } else if (f.dragging) {
            scroll->Drag(point - f.last);
        }
    }
    f.last = point;
}

void Up(int fingerId, Vec2 point, bool canceled) {
    auto it = S().fingers.find(fingerId);
    if (it == S().fingers.end()) return;
    Selectable* pressed = it->second.pressed.get();
    // The record is erased before any component is called, and pressed is read out first because
    // `it` is invalid from here on.
    S().fingers.erase(it);
    if (!pressed) return;
    // A click needs the release to find the pressed element again. A canceled pointer never counts
    // as over it.
    const bool over = !canceled && HandlerAt(point) == pressed;
    if (auto* button = dynamic_cast<Button*>(pressed)) button->PointerUp(fingerId, over);
    if (auto* toggle = dynamic_cast<Toggle*>(pressed); toggle && over) toggle->Click();
}

void Keyboard() {
    InputField* field = S().focus.get();
    // Recorded before the edit can end below; read afterwards, it would miss the frame whose
    // Return or Escape ended it.
    S().keyboardTaken = field != nullptr;
    if (!field) return;
    // A field that was disabled or has lost its focus is only forgotten here, without a call to
    // EndEdit.
    if (!field->isActiveAndEnabled() || !field->isFocused()) {
        S().focus.reset();
        return;
    }
    // Typed text goes in before Backspace, and the edit ends last, so it includes both.
    field->Type(Input::inputString());
    if (Input::GetKeyDown(Key::Backspace)) field->Backspace();
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Escape)) {
        field->EndEdit();
        S().focus.reset();
    }
}

}  // namespace

GameObject* UiEventSystem::Raycast(Vec2 screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::Sorted();
    // Runs against the draw order, so the canvas drawn last is asked first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = Hit((*it)->gameObject(), screenPoint)) return hit;
    return nullptr;
}

void UiEventSystem::Process() {
    for (const PointerEvent& e : Input::pointerEvents()) {
        switch (e.action) {
            case PointerAction::Down: Down(e.fingerId, e.position); break;
            case PointerAction::Move: Move(e.fingerId, e.position); break;
            case PointerAction::Up: Up(e.fingerId, e.position, false); break;
            case PointerAction::Cancel: Up(e.fingerId, e.position, true); break;
        }
    }
    // Handles: a button's calls may enable, disable or destroy buttons.
    const std::vector<Ref<Button>> buttons(Button::Enabled().begin(), Button::Enabled().end());
    // Buttons without a control are told false on each pass instead of being skipped, so one whose
    // control becomes None while held is let go.
    for (const Ref<Button>& ref : buttons)
        if (Button* button = ref.get())
            button->SetControlHeld(button->control != DrivingControl::None &&
                                   Input::GetControl(button->control));
    // The scroll view is looked up from the element hit, so the wheel does nothing where no
    // element takes pointers.
    if (const float wheel = Input::mouseScrollDelta(); wheel != 0)
        if (ScrollView* scroll = Above<ScrollView>(Raycast(Input::mousePosition())))
            scroll->Scroll(wheel);
    Keyboard();
}

InputField* UiEventSystem::focused() { return S().focus.get(); }

// The second test adds a field focused since the last keyboard step, for example through SetFocus.
bool UiEventSystem::keyboardTaken() { return S().keyboardTaken || S().focus; }

void UiEventSystem::SetFocus(InputField& field) {
    if (!field.isActiveAndEnabled() || !field.interactable) return;
    // Passing the field itself keeps its own edit running when it already has the focus.
    EndFocus(&field);
    field.Focus();
    S().focus = &field;
}

void UiEventSystem::Reset() { S() = State{}; }

}  // namespace sc
