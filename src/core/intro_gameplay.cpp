/*
 * Registers the intro screen as a panel and hides it; skipping hides it again and shows the menu
 * objects.
 */
#include "core/intro_gameplay.h"

#include "menus/menu_records.h"
#include "platform/engine/game_object.h"

namespace sc {

void IntroGameplay::Start() {
    RegisterPanel(*this);
    disableThis();
}

void IntroGameplay::SkipButton() {
    disableThis();
    if (GameObject* menu = _menu.get()) menu->SetActive(true);
    if (GameObject* bar = _top_bar.get()) bar->SetActive(true);
}

}  // namespace sc
