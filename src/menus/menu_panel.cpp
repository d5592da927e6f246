/*
 * Shows or hides a screen by switching its scene object's active flag.
 */
#include "menus/menu_panel.h"

#include "platform/engine/game_object.h"

namespace sc {

void MenuPanel::enableThis() { gameObject().SetActive(true); }

void MenuPanel::disableThis() { gameObject().SetActive(false); }

const std::string& MenuPanel::PanelName() const { return gameObject().name(); }

}  // namespace sc
