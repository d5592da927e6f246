/*
 * Runs the paint screen as a layer over the garage. Opening it sets the menu state, shows the
 * screen and hides the garage's own controls; going off brings them back. Painting itself is
 * passed on to the garage screen, and leaving goes through the screen controller's back operation.
 */
#include "menus/paint_shop.h"

#include "core/panel_actions.h"
#include "menus/garage_panel_screen.h"
#include "menus/menu_records.h"
#include "platform/engine/game_object.h"

namespace sc {

void PaintShop::Awake() {
    Instance = this;
    RegisterPanel(*this);
    gameObject().SetActive(false);
}

// The controls return here rather than in BackToGarage, so they come back whichever way the screen
// is switched off.
void PaintShop::OnDisable() {
    for (const Ref<GameObject>& part : carsPanel) Show(part, true);
    Show(customiseBtn, true);
}

void PaintShop::OnDestroy() {
    // Clears the shared reference only if it still points here, so a newer instance keeps its
    // place.
    if (Instance.get() == this) Instance.reset();
    MenuPanel::OnDestroy();
}

void PaintShop::enableThis() {
    if (UiController* controller = UiController::Instance.get())
        controller->SetUIState(UIState::Shop_Paint);
    MenuPanel::enableThis();
    for (const Ref<GameObject>& part : carsPanel) Show(part, false);
    Show(customiseBtn, false);
    // Has the garage check its paint locks on each opening, since purchases may have changed them.
    if (GaragePanelScreen* garage = GaragePanelScreen::Instance.get()) garage->checkpaintlocks();
}

void PaintShop::paint_clicked(int x) {
    if (GaragePanelScreen* garage = GaragePanelScreen::Instance.get()) garage->paint_clicked(x);
}

void PaintShop::BackToGarage() {
    PlayPanelSound(f_mod_sound_name, "Back");
    if (UiController* controller = UiController::Instance.get()) controller->BackButton();
}

void PaintShop::Describe(Fields<PaintShop>& f) {
    f.add("carsPanel", &PaintShop::carsPanel).add("customiseBtn", &PaintShop::customiseBtn);
    f.op("paint_clicked", &PaintShop::paint_clicked).op("BackToGarage", &PaintShop::BackToGarage);
}

}  // namespace sc
