#pragma once
// The garage: browse the cars with their statistics, buy a locked one with coins, unlock the
// shown car (or, after three adverts, all cars) with rewarded adverts, and paint the shown car
// in paints bought with coins. Browsing makes the shown car the selected one, as the record has
// always stored it; a locked car is never driven: leaving the garage or starting a level with a
// locked car shown selects the last owned car again. A purchase prompt buys what it was opened
// for, once, only while it is open and that is still locked and affordable; what is bought or
// unlocked is announced.

#include <string>
#include <vector>

#include "core/game_events.h"
#include "menus/confirmation_panels.h"
#include "platform/engine/math.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sc {

struct GameData;

/// One car as the garage shows and sells it.
struct CarRecord {
    std::string carName;
    std::string carPricevalue;  ///< the price as the car's button shows it
    int carPrice = 0;           ///< coins
    float topSpeed = 0, brakes = 0, handling = 0, acceleration = 0;  ///< 0..1 bars
    bool isCustomizable = true;

    static void Describe(Fields<CarRecord>& f) {
        f.add("carName", &CarRecord::carName)
            .add("carPricevalue", &CarRecord::carPricevalue)
            .add("carPrice", &CarRecord::carPrice)
            .add("topSpeed", &CarRecord::topSpeed)
            .add("brakes", &CarRecord::brakes)
            .add("handling", &CarRecord::handling)
            .add("acceleration", &CarRecord::acceleration)
            .add("isCustomizable", &CarRecord::isCustomizable);
    }
};

class GaragePanelScreen final : public MenuPanel {
public:
    static inline Ref<GaragePanelScreen> Instance;

    std::vector<CarRecord> CarData;
    Ref<GameObject> stage;                   ///< the 3D turntable the models stand on
    std::vector<Ref<GameObject>> carModels;  ///< exactly the shown car's is active
    Ref<Text> carNameText, priceText, lockedText;
    Ref<Text> TopSpeed, Brakes, Acceleration, Handling;
    Ref<Slider> topSpeedSlider, brakesSlider, accelerationSlider, handlingSlider;
    Ref<GameObject> playButton, buyButton, UnlockCarViaAdsBtn, UnlockAllCarsViaAds;
    Ref<Text> CurrentUnlockAllCarsViaAdsCounter;
    Ref<GameObject> customizeButton, paintPanel;
    std::vector<AssetRef<Texture>> VhiclesIcons;  ///< each car's picture for the prompts
    std::vector<int> PaintPrices;
    std::vector<Color> show_colors;
    std::vector<Ref<Text>> paint_price_to_show;
    std::vector<Ref<GameObject>> coin_img;        ///< a paint's coin icon, shown while locked
    std::vector<Ref<MeshRenderer>> matPaints;  ///< the body of each car's model; painting tints it
    int browsingPaintIndex = 0;
    std::string f_mod_sound_name;
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void enableThis() override;
    void disableThis() override;
    void browsingCar(int x);
    void NextCar();
    void PreviousCar();
    void CheckForCarUnlock();
    void checkpaintlocks();
    void CheckCarForPurchase();
    void PurchaseCar();
    /// The purchase prompt's confirm button: buys what the prompt was opened for.
    void ConfirmPurchase();
    void UnlockSelectedCarViaAds();
    void UnlockAllCarsWithAds();
    void HandleOnUserEarnedRewardEvent(std::string rewardInfo);
    void PaintShopPanel();
    void paint_clicked(int x);
    void purchase_paint();
    void DisableConfirmPanels();
    void PlayButtonPressed();
    void CarsStats();
    void SetupFreeCarUnlockObject();
    void SelectCarEngineSound(int vehicleID);

    static void Describe(Fields<GaragePanelScreen>& f);

private:
    int carCount() const { return static_cast<int>(CarData.size()); }
    PanelPicture CarPicture(int car) const;
    int pendingCar_ = -1;    ///< the car the open purchase prompt sells, or -1
    int pendingPaint_ = -1;  ///< the paint the open paint prompt sells, or -1
};

/// The car to drive: the selected one when owned, else the last owned car browsed in this run,
/// else the first owned car. Fixes the record's selection (and saves) when it was a locked car.
int SelectOwnedCar(GameData& data);
/// Remembers an owned car as the one to fall back on.
void RememberOwnedCar(int carIndex);

}  // namespace sc
