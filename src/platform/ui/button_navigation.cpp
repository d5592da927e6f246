#include "platform/ui/button_navigation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

namespace sc {
namespace {

Vec2 CenterOf(const Button& button) {
    const RectTransform* rect = button.GetComponent<RectTransform>();
    return rect ? rect->ScreenCenter() : Vec2(0);
}

// Shown and able to act.
bool Live(const Button& button) {
    return button.isActiveAndEnabled() && button.interactable && !button.onClick.empty();
}

// Not under a prompt or another layer drawn over it: a pointer on its middle reaches it.
bool Uncovered(const Button& button) {
    const GameObject* hit = UiEventSystem::Raycast(CenterOf(button));
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &button.gameObject()) return true;
    return false;
}

bool Takeable(const Button& button) { return Live(button) && Uncovered(button); }

// The frame in which a navigation last acted on a key: one key press moves or clicks once, even
// when the click uncovers another panel's buttons.
uint64_t actedFrame = std::numeric_limits<uint64_t>::max();

// The direction this frame's keys and d-pad ask for, or zero.
Vec2 AskedDirection() {
    if (Input::GetKeyDown(Key::Up) || Input::GetButtonDown(GamepadButton::DpadUp)) return {0, -1};
    if (Input::GetKeyDown(Key::Down) || Input::GetButtonDown(GamepadButton::DpadDown))
        return {0, 1};
    if (Input::GetKeyDown(Key::Left) || Input::GetButtonDown(GamepadButton::DpadLeft))
        return {-1, 0};
    if (Input::GetKeyDown(Key::Right) || Input::GetButtonDown(GamepadButton::DpadRight))
        return {1, 0};
    return Vec2(0);
}

}  // namespace

std::vector<Button*> ButtonNavigation::Candidates() const {
    std::vector<Button*> buttons = gameObject().GetComponentsInChildren<Button>();
    std::erase_if(buttons, [](const Button* b) { return !Takeable(*b); });
    return buttons;
}

bool ButtonNavigation::Shown() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->isActiveAndEnabled();
}

bool ButtonNavigation::OnTop() const {
    // A full-screen layer drawn above (an advert, a loading overlay) takes the keys away.
    const Canvas* own = GetComponent<Canvas>();
    const Vec2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
    if (const GameObject* hit = UiEventSystem::Raycast(centre)) {
        const Canvas* above = hit->GetComponentInParent<Canvas>();
        const RectTransform* rect = hit->GetComponent<RectTransform>();
        const bool fullScreen = rect && rect->ScreenRect().width >= Screen::width() &&
                                rect->ScreenRect().height >= Screen::height();
        if (fullScreen && above && own && above != own && above->sortingOrder > own->sortingOrder)
            return false;
    }
    const std::vector<Canvas*> canvases = Canvas::Sorted();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const ButtonNavigation* navigation = (*it)->GetComponent<ButtonNavigation>();
        if (navigation == this) return true;
        if (navigation && navigation->isActiveAndEnabled() && !navigation->Candidates().empty())
            return false;
    }
    return false;
}

void ButtonNavigation::Highlight(Button* button) {
    if (Button* old = highlighted_.get()) old->highlighted = false;
    highlighted_ = button;
    if (button) button->highlighted = true;
}

void ButtonNavigation::KeepHighlightValid() {
    Button* current = highlighted_.get();
    if (current && Takeable(*current)) return;
    // Back on the button a prompt covered, once the prompt has gone.
    if (Button* before = covered_.get(); before && Takeable(*before)) {
        covered_.reset();
        Highlight(before);
        return;
    }
    const std::vector<Button*> buttons = Candidates();
    if (current && Live(*current)) {
        if (buttons.empty()) return;  // covered, with nothing else to take: it waits
        covered_ = current;
    }
    Button* first = firstSelected.get();
    if (!first || !Takeable(*first)) first = buttons.empty() ? nullptr : buttons.front();
    Highlight(first);
}

void ButtonNavigation::Update() {
    const bool shown = Shown();
    if (!shown) {
        if (wasShown_) Highlight(nullptr);
        wasShown_ = false;
        return;
    }
    if (!wasShown_) Highlight(nullptr);  // a panel coming on screen starts on its first choice
    wasShown_ = true;
    KeepHighlightValid();
    if (!OnTop() || UiEventSystem::keyboardTaken()) return;  // a field being typed in has the keys
    const Vec2 direction = AskedDirection();
    const bool submit = Input::GetKeyDown(Key::Return) || Input::GetButtonDown(GamepadButton::A);
    if ((direction == Vec2(0) && !submit) || !highlighted_ || actedFrame == Time::frameCount())
        return;
    actedFrame = Time::frameCount();
    if (direction != Vec2(0)) Move(direction);
    if (submit) Submit();
}

void ButtonNavigation::OnDisable() {
    Highlight(nullptr);
    covered_.reset();
    wasShown_ = false;
}

void ButtonNavigation::Move(Vec2 direction) {
    KeepHighlightValid();
    Button* from = highlighted_.get();
    if (!from) return;
    const Vec2 origin = CenterOf(*from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Button* candidate : Candidates()) {
        if (candidate == from) continue;
        const Vec2 offset = CenterOf(*candidate) - origin;
        const float along = glm::dot(offset, direction);
        if (along <= 1) continue;  // not in that direction
        const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
        const float score = along + 2 * across;  // straight ahead beats diagonal
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (best) Highlight(best);
}

void ButtonNavigation::Submit() {
    KeepHighlightValid();
    if (Button* button = highlighted_.get(); button && Takeable(*button)) button->Click();
}

}  // namespace sc
