/*
 * Holds the live progress record, settles which HUB owns it, and applies resets and unlocks to it.
 * Awake picks the instance and loads the save file into its database, so it comes before other use
 * of the record. The car and paint unlocks change only flags in memory; saving is up to the
 * caller.
 */
#include "save/hub.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "save/save_manager.h"
#include "telemetry/device_tier.h"

namespace sc {
namespace {

// Unlocks the first locked entry; its index, or -1 when none is locked.
int UnlockFirstLocked(std::vector<bool>& locks) {
    // True means locked, so {false, true, true} becomes {false, false, true} and gives 1.
    const auto locked = std::find(locks.begin(), locks.end(), true);
    if (locked == locks.end()) return -1;
    *locked = false;
    return static_cast<int>(locked - locks.begin());
}

}  // namespace

Ref<HUB> HUB::_instance;

HUB* HUB::Instance() {
    if (HUB* known = _instance.get()) return known;
    if (!Engine::HasCurrent()) return nullptr;
    for (const auto& object : Engine::Current().Objects()) {
        if (!object || !object->alive()) continue;  // a slot emptied while the game ends
        if (HUB* found = object->GetComponent<HUB>()) {
            _instance = found;
            return found;
        }
    }
    return nullptr;
}

void HUB::Awake() {
    DontDestroyOnLoad(gameObject());
    // Instance() may have picked this HUB before its Awake ran; it must then go on and load, not
    // remove itself.
    if (_instance && _instance.get() != this) {
        // The live record in memory is never behind the file, so this one does not reload it:
        // coins not yet written would be lost.
        Log::Info("HUB: another HUB is live; the one on {0} removes itself", name());
        Destroy(gameObject());
        return;
    }
    // Set before loading: on a first start LoadData asks Instance() for the HUB and compares its
    // database with the record to choose the reset that includes the Low-tier unlock.
    _instance = this;
    SaveManager::LoadData(database, default_data);
}

void HUB::ResetGameData() {
    database.ResetGameData();
    if (RecordedDeviceTier() == DeviceTier::Low) UnlockAllGame();
}

void HUB::UnlockAllGame() {
    UnlockAllCars();
    UnlockAllPaints();
    Log::Info("UnlockAllEnvironments(): ");
    database.UnlockAllEnvironments();
    database.MaxOutAllLevels();
    database.MaxOutAllLockedLevels();
}

void HUB::UnlockCar(int carIndex) {
    // The vector's operator[] checks nothing, so the range is tested here: 5 cars allow 0 to 4.
    if (carIndex < 0 || carIndex >= static_cast<int>(database.iscarlocked.size())) {
        Log::Error("HUB: there is no car {0} to unlock", carIndex);
        return;
    }
    database.iscarlocked[carIndex] = false;
}

int HUB::UnlockRandomCar() {
    const int car = UnlockFirstLocked(database.iscarlocked);
    if (car < 0) Log::Info("No Locked car Found");
    return car;
}

int HUB::UnlockRandomPaint() {
    const int paint = UnlockFirstLocked(database.ispaintlocked);
    if (paint < 0) Log::Info("No Locked Paint Found");
    return paint;
}

// Assigning the same size keeps every index valid.
void HUB::UnlockAllCars() { database.iscarlocked.assign(database.iscarlocked.size(), false); }

void HUB::UnlockAllPaints() { database.ispaintlocked.assign(database.ispaintlocked.size(), false); }

bool HUB::CanBuySelectedCar(int carPrice) const {
    Log::Info("Trying to check purchase Car availability for : {0}", carPrice);
    // Only a check, no coins are taken; 500 coins cover a price of 500.
    return database.cash >= carPrice;
}

bool HUB::CanBuySelectedPaint(int paintPrice) const {
    Log::Info("Trying to check purchase paint availability for : {0}", paintPrice);
    return database.cash >= paintPrice;
}

}  // namespace sc
