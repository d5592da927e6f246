#pragma once
// Holder of the live progress record and of a new player's record, kept across scene loads.
// Every scene may bring one: the first becomes the instance and loads the save file, later ones
// remove themselves.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "save/game_data.h"

namespace sc {

class HUB final : public Component {
public:
    GameData database;      ///< the live record (template: "asset:save/new_player.json")
    GameData default_data;  ///< a new player's record, written at a first start

    /// The live HUB: the known instance, else the first HUB among the live objects, else null.
    static HUB* Instance();

    void Awake() override;

    /// Resets the live record; on a Low-tier device then unlocks the whole game.
    void ResetGameData();
    /// Every car, paint and ad-unlockable environment, and the first ten levels everywhere.
    void UnlockAllGame();
    void UnlockCar(int carIndex);
    /// Unlocks the first locked car; its index, or -1 when every car is unlocked.
    int UnlockRandomCar();
    /// Unlocks the first locked paint; its index, or -1 when every paint is unlocked.
    int UnlockRandomPaint();
    void UnlockAllCars();
    void UnlockAllPaints();
    /// True when the coins cover the price.
    bool CanBuySelectedCar(int carPrice) const;
    bool CanBuySelectedPaint(int paintPrice) const;

    static void Describe(Fields<HUB>& f) {
        f.add("database", &HUB::database).add("default_data", &HUB::default_data);
        f.op("ResetGameData", &HUB::ResetGameData).op("UnlockAllGame", &HUB::UnlockAllGame);
        f.op("UnlockAllCars", &HUB::UnlockAllCars).op("UnlockAllPaints", &HUB::UnlockAllPaints);
    }

private:
    static Ref<HUB> _instance;
};

}  // namespace sc
