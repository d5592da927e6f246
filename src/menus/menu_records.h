#pragma once
// What the menu screens share: the live progress record, its save, registering with the screen
// controller, showing objects.

#include "menus/ui_controller.h"
#include "platform/engine/object.h"

namespace sc {

struct GameData;

/// The live progress record, or null (logged) when there is none.
GameData* Record();
/// Writes the record to the save file now.
void SaveRecord();
/// Registers `panel` with the live screen controller, if there is one.
template <class T>
void RegisterPanel(T& panel) {
    if (UiController* controller = UiController::Instance.get()) controller->AddPanel(panel);
}
/// Shows or hides the object, if there is one.
void Show(const Ref<GameObject>& object, bool shown);
/// An advert frame is shown exactly while adverts are on for the device.
void ShowAdFrame(const Ref<GameObject>& frame);
/// Stretches tile `index` of `count` over its cell of a grid of `columns` filling the parent,
/// so the grid fits any window shape; a shorter last row is centred when asked.
void PlaceInGrid(GameObject& tile, int index, int count, int columns, bool centreLastRow = false);

}  // namespace sc
