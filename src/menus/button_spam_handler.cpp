/*
 * Start puts the guard in place of the button's actions, and OnClickHandler runs those actions
 * when no hold is active.
 */
#include "menus/button_spam_handler.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace sc {

void ButtonSpamHandler::Start() {
    if (!_Button) _Button = GetComponent<Button>();
    Button* button = _Button.get();
    if (!button) {
        Log::Warning("ButtonSpamHandler: no button on {0}", gameObject().name());
        return;
    }
    // The actions are saved before onClick is overwritten, or they would be lost.
    actions_ = std::move(button->onClick);
    OperationBinding guard;
    guard.target = this;
    guard.operation = "OnClickHandler";
    button->onClick = {guard};
}

bool ButtonSpamHandler::Holding() const { return Time::unscaledTime() < acceptsAt_; }

void ButtonSpamHandler::OnClickHandler() {
    if (Holding()) return;
    Log::Info("Spam OnClickHandler");
    // The hold starts before the actions run, so a click they cause is held too. A click at 10 s
    // blocks until 12 s of unscaled time, even with the game's time stopped.
    acceptsAt_ = Time::unscaledTime() + kHoldSeconds;
    InvokeAll(actions_, gameObject().name());
}

}  // namespace sc
