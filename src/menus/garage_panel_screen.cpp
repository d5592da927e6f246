/*
 * Shows one car at a time, sells cars and paints, and unlocks cars for watched adverts. Changes of
 * the shown car go through browsingCar, which moves the selection, redraws the screen and saves.
 * Buying takes two steps: a check stores the wanted car or paint and opens the confirmation panel,
 * then the purchase method takes that pending index, tests everything again and pays. Advert
 * unlocks come back through the reward event. Looking at a locked car selects it too, so closing
 * the panel calls SelectOwnedCar to put an owned one back.
 */
#include "menus/garage_panel_screen.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/panel_actions.h"
#include "menus/menu_records.h"
#include "menus/paint_shop.h"
#include "menus/top_bar.h"
#include "menus/ui_controller.h"
#include "platform/engine/format.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "save/hub.h"
#include "vehicle/applied_paint.h"

namespace sc {
namespace {

constexpr const char* kUnlockSelected = "unlock_selected_car_via_ads";
constexpr const char* kUnlockAll = "unlock_all_cars_via_ads";

// Index of the last owned car shown, -1 before there is one. It lives outside the panel and isn't
// part of the record, so it starts at -1 on each run.
int lastOwnedCar = -1;

// An index outside the list counts as locked, so a bad index can't pass as an owned car. A true
// answer therefore doesn't prove that the index can be used on the list.
bool Locked(const std::vector<bool>& locks, int i) {
    return i < 0 || i >= static_cast<int>(locks.size()) || locks[i];
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void SetStat(const Ref<Text>& text, const Ref<Slider>& slider, float value) {
    SetText(text, Format("{0}", value));
    if (slider) slider->SetValue(value, false);
}

}  // namespace

void RememberOwnedCar(int carIndex) { lastOwnedCar = carIndex; }

// Keeps the current selection if it is owned, else falls back to the last owned car, else to the
// first open one. With locks {true, false, true}, car 2 selected and nothing remembered, the
// result is 1. With no open car at all it selects 0, although that one is locked.
int SelectOwnedCar(GameData& data) {
    const std::vector<bool>& locks = data.iscarlocked;
    if (!Locked(locks, data.currentlySelectedCarIndex)) return data.currentlySelectedCarIndex;
    int owned = Locked(locks, lastOwnedCar) ? -1 : lastOwnedCar;
    if (owned < 0) {
        auto first = std::find(locks.begin(), locks.end(), false);
        owned = first == locks.end() ? 0 : static_cast<int>(first - locks.begin());
    }
    Log::Info("Locked car {0} shown; the owned car {1} is selected again",
              data.currentlySelectedCarIndex, owned);
    data.currentlySelectedCarIndex = owned;
    SaveRecord();
    return owned;
}

void GaragePanelScreen::Awake() {
    Instance = this;
    RegisterPanel(*this);
    gameObject().SetActive(false);
}

void GaragePanelScreen::OnEnable() {
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->AddListener(*this, &GaragePanelScreen::HandleOnUserEarnedRewardEvent);
}

// The stage and the paint panel are switched separately, so they have to be hidden along with the
// panel; enableThis shows only the stage again.
void GaragePanelScreen::OnDisable() {
    Show(paintPanel, false);
    Show(stage, false);
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->RemoveListener(*this,
                                                &GaragePanelScreen::HandleOnUserEarnedRewardEvent);
}

void GaragePanelScreen::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
    MenuPanel::OnDestroy();
}

void GaragePanelScreen::enableThis() {
    MenuPanel::enableThis();
    Show(stage, true);
    checkpaintlocks();
    CheckForCarUnlock();
}

// The selection is put right before the base class closes the panel. Pending purchases are dropped
// as well, so a later confirmation has nothing to buy.
void GaragePanelScreen::disableThis() {
    DisableConfirmPanels();
    if (GameData* data = Record()) SelectOwnedCar(*data);
    MenuPanel::disableThis();
}

void GaragePanelScreen::browsingCar(int x) {
    GameData* data = Record();
    if (!data || x < 0 || x >= carCount()) {
        Log::Warning("Garage: there is no car {0} to show", x);
        return;
    }
    const bool locked = Locked(data->iscarlocked, x);
    // Both indices move, even to a locked car: the stats and the advert unlock read
    // currentlySelectedCarIndex, while buying and Play read browsingCarIndex. They have to be set
    // before CarsStats runs below.
    data->currentlySelectedCarIndex = x;
    data->browsingCarIndex = x;
    if (!locked) RememberOwnedCar(x);
    for (int i = 0; i < static_cast<int>(carModels.size()); ++i) Show(carModels[i], i == x);
    const CarRecord& car = CarData[x];
    SetText(carNameText, car.carName);
    // This label is the text in carPricevalue, while the purchase charges carPrice, so the two
    // have to agree in the car data.
    SetText(priceText, locked ? car.carPricevalue : "SELECTED");
    SetText(lockedText, locked ? "LOCKED" : "");
    Show(playButton, !locked);
    Show(buyButton, locked);
    Show(UnlockCarViaAdsBtn, locked);
    Show(customizeButton, !locked && car.isCustomizable);
    SelectCarEngineSound(x);
    CarsStats();
    SetupFreeCarUnlockObject();
    SaveRecord();
}

void GaragePanelScreen::NextCar() {
    PlayPanelSound(f_mod_sound_name, "Select");
    // With 4 cars, 3 goes on to (3 + 1) % 4 = 0. The carCount test also prevents a remainder by
    // zero.
    if (GameData* data = Record(); data && carCount() > 0)
        browsingCar((data->browsingCarIndex + 1) % carCount());
}

void GaragePanelScreen::PreviousCar() {
    PlayPanelSound(f_mod_sound_name, "Select");
    // Adding carCount first keeps the sum from going negative: with 4 cars, 0 goes back to (0 + 4
    // - 1) % 4 = 3.
    if (GameData* data = Record(); data && carCount() > 0)
        browsingCar((data->browsingCarIndex + carCount() - 1) % carCount());
}

void GaragePanelScreen::CheckForCarUnlock() {
    GameData* data = Record();
    if (!data) return;
    const int selected = data->currentlySelectedCarIndex;
    // Pulls a selection outside the car list back into it: with 4 cars, 7 becomes 3. With no cars
    // the upper bound stays 0 instead of -1, and browsingCar then refuses the index.
    browsingCar(std::clamp(selected, 0, std::max(0, carCount() - 1)));
}

void GaragePanelScreen::checkpaintlocks() {
    GameData* data = Record();
    if (!data) return;
    for (int i = 0; i < static_cast<int>(paint_price_to_show.size()); ++i) {
        const bool owned = !Locked(data->ispaintlocked, i);
        const int price = i < static_cast<int>(PaintPrices.size()) ? PaintPrices[i] : 0;
        SetText(paint_price_to_show[i], owned ? "Owned" : Format("{0}", price));
        if (i < static_cast<int>(coin_img.size())) Show(coin_img[i], !owned);
    }
}

void GaragePanelScreen::CheckCarForPurchase() {
    GameData* data = Record();
    if (!data) return;
    const int car = data->browsingCarIndex;
    if (car < 0 || car >= carCount() || !Locked(data->iscarlocked, car)) return;
    const int price = CarData[car].carPrice;
    Log::Info("Trying to check purchase Car availability for : {0}", price);
    PlayPanelSound(f_mod_sound_name, "Select");
    if (data->cash >= price) {
        // Only one purchase can wait at a time, since ConfirmPurchase chooses by pendingPaint_; a
        // leftover paint would be bought in place of the car.
        pendingCar_ = car;
        pendingPaint_ = -1;
        AskToBuy(Format("Buy the {0} for {1} coins?", CarData[car].carName, price), CarPicture(car));
    } else {
        OpenNotEnoughCash(price);
    }
}

void GaragePanelScreen::PurchaseCar() {
    GameData* data = Record();
    // The panel's state has to be read before CloseIfOpen. The pending index is taken and then
    // cleared, so a second confirmation finds -1 and pays nothing.
    const int car = ConfirmPurchasePanel::IsOpen() ? pendingCar_ : -1;
    pendingCar_ = -1;
    ConfirmPurchasePanel::CloseIfOpen();
    // The lock and the cash may have changed while the question was open, so both are tested
    // again.
    if (!data || car < 0 || car >= carCount() || !Locked(data->iscarlocked, car)) return;
    const int price = CarData[car].carPrice;
    if (data->cash < price) {
        OpenNotEnoughCash(price);
        return;
    }
    PlayPanelSound(f_mod_sound_name, "Select");
    data->iscarlocked[car] = false;
    data->cash -= price;
    data->currentlySelectedCarIndex = car;
    Log::Info("Car {0} bought for {1} coins", car, price);
    // Runs after the lock and cash changes, so that it shows the car as owned, remembers it and
    // saves them together.
    browsingCar(car);  // saves
    if (TopBar* bar = TopBar::Instance.get()) bar->showCash();
    AnnounceItem("PURCHASED", CarData[car].carName, CarPicture(car));
}

void GaragePanelScreen::ConfirmPurchase() {
    if (pendingPaint_ >= 0)
        purchase_paint();
    else
        PurchaseCar();
}

PanelPicture GaragePanelScreen::CarPicture(int car) const {
    if (car < 0 || car >= static_cast<int>(VhiclesIcons.size())) return {};
    return PanelPicture::Of(VhiclesIcons[car]);
}

void GaragePanelScreen::UnlockSelectedCarViaAds() { RequestRewardedVideo(kUnlockSelected); }

void GaragePanelScreen::UnlockAllCarsWithAds() { RequestRewardedVideo(kUnlockAll); }

void GaragePanelScreen::HandleOnUserEarnedRewardEvent(std::string rewardInfo) {
    GameData* data = Record();
    if (!data) return;
    const auto anyLocked = [&] {
        return std::find(data->iscarlocked.begin(), data->iscarlocked.end(), true) !=
               data->iscarlocked.end();
    };
    if (rewardInfo == kUnlockAll) {
        if (!anyLocked() || data->CurrentUnlockViaAdsCounter <= 0) return;
        // A counter of 3 takes three adverts: the first two leave 2 and 1 with the cars still
        // locked, the third reaches 0 and opens every car.
        data->CurrentUnlockViaAdsCounter -= 1;
        const bool unlocksAll = data->CurrentUnlockViaAdsCounter <= 0;
        if (unlocksAll) {
            data->iscarlocked.assign(data->iscarlocked.size(), false);
            CheckForCarUnlock();
        }
        SetupFreeCarUnlockObject();
        // Needed for the adverts before the last one, where browsingCar hasn't run and the lower
        // counter isn't saved yet.
        SaveRecord();
        if (unlocksAll) AnnounceItem("UNLOCKED", "EVERY CAR", {});
    } else if (rewardInfo == kUnlockSelected) {
        const int car = data->currentlySelectedCarIndex;
        if (!Locked(data->iscarlocked, car) || car >= static_cast<int>(data->iscarlocked.size()))
            return;
        data->iscarlocked[car] = false;
        CheckForCarUnlock();  // saves
        AnnounceItem("UNLOCKED", car < carCount() ? CarData[car].carName : "NEW CAR",
                     CarPicture(car));
    }
}

void GaragePanelScreen::PaintShopPanel() {
    PlayPanelSound(f_mod_sound_name, "Select");
    if (UiController* controller = UiController::Instance.get()) controller->OpenPanel<PaintShop>();
}

void GaragePanelScreen::paint_clicked(int x) {
    GameData* data = Record();
    PlayPanelSound(f_mod_sound_name, "Select");
    if (!data || x < 0 || x >= static_cast<int>(show_colors.size())) return;
    browsingPaintIndex = x;
    // A locked paint is only offered for sale; its colour isn't put on the car until
    // purchase_paint comes back here.
    if (Locked(data->ispaintlocked, x)) {
        const int price = x < static_cast<int>(PaintPrices.size()) ? PaintPrices[x] : 0;
        Log::Info("Trying to check purchase paint availability for : {0}", price);
        if (data->cash >= price) {
            pendingPaint_ = x;
            pendingCar_ = -1;
            AskToBuy(Format("Buy this paint for {0} coins?", price),
                     PanelPicture::Swatch(show_colors[x]));
        } else {
            OpenNotEnoughCash(price);
        }
        return;
    }
    // The material and AppliedPaint get the same colour, with the car index doubling as the
    // VehicleType, so the order of matPaints must follow that enum.
    const int car = data->currentlySelectedCarIndex;
    if (car >= 0 && car < static_cast<int>(matPaints.size()) && matPaints[car]) {
        matPaints[car]->color = show_colors[x];
        matPaints[car]->MarkChanged();
        AppliedPaint::Set(static_cast<VehicleType>(car), show_colors[x]);
    }
    Log::Info("Browsing paint Index is : {0}", x);
}

void GaragePanelScreen::purchase_paint() {
    GameData* data = Record();
    const int paint = ConfirmPurchasePanel::IsOpen() ? pendingPaint_ : -1;
    pendingPaint_ = -1;
    ConfirmPurchasePanel::CloseIfOpen();
    // Locked is true for an index past the end, so the size tests after it are what keep the list
    // accesses in range.
    if (!data || paint < 0 || !Locked(data->ispaintlocked, paint) ||
        paint >= static_cast<int>(data->ispaintlocked.size()) ||
        paint >= static_cast<int>(PaintPrices.size()))
        return;
    if (data->cash < PaintPrices[paint]) {
        OpenNotEnoughCash(PaintPrices[paint]);
        return;
    }
    data->cash -= PaintPrices[paint];
    data->ispaintlocked[paint] = false;
    SaveRecord();
    if (TopBar* bar = TopBar::Instance.get()) bar->showCash();
    // This puts the paint on only because the lock was cleared above; with the lock still set,
    // paint_clicked would ask to buy it again.
    paint_clicked(paint);
    checkpaintlocks();
    AnnounceItem("PURCHASED", "NEW PAINT",
                 paint < static_cast<int>(show_colors.size()) ? PanelPicture::Swatch(show_colors[paint])
                                                              : PanelPicture{});
}

void GaragePanelScreen::DisableConfirmPanels() {
    pendingCar_ = pendingPaint_ = -1;
    CloseConfirmationPanels();
}

void GaragePanelScreen::PlayButtonPressed() {
    if (GameData* data = Record(); !data || Locked(data->iscarlocked, data->browsingCarIndex))
        return;
    PlayPanelSound(f_mod_sound_name, "Play_Button");
    // The callback finds the panel through Instance instead of holding this, so a garage destroyed
    // meanwhile is skipped.
    RequestInterstitial([](bool shown) {
        if (!shown) HideLargeBanner();
        if (TopBar* bar = TopBar::Instance.get()) {
            bar->OpenEnvironmentSelection();
            bar->change_btn_img(true);
        }
        // The garage stays below on the back stack; Back shows it again.
        if (GaragePanelScreen* garage = Instance.get()) garage->disableThis();
    });
}

void GaragePanelScreen::CarsStats() {
    GameData* data = Record();
    if (!data) return;
    const int car = data->currentlySelectedCarIndex;
    if (car < 0 || car >= carCount()) return;
    const CarRecord& record = CarData[car];
    SetStat(TopSpeed, topSpeedSlider, record.topSpeed);
    SetStat(Brakes, brakesSlider, record.brakes);
    SetStat(Handling, handlingSlider, record.handling);
    SetStat(Acceleration, accelerationSlider, record.acceleration);
}

void GaragePanelScreen::SetupFreeCarUnlockObject() {
    GameData* data = Record();
    if (!data) return;
    const auto locked = std::count(data->iscarlocked.begin(), data->iscarlocked.end(), true);
    Log::Info("Locked Cars count is: {0}", locked);
    // The offer disappears when the counter reaches 0 or no car is locked, the same two cases in
    // which the reward handler ignores the advert.
    Show(UnlockAllCarsViaAds, data->CurrentUnlockViaAdsCounter > 0 && locked > 0);
    SetText(CurrentUnlockAllCarsViaAdsCounter, Format("{0}", data->CurrentUnlockViaAdsCounter));
}

void GaragePanelScreen::SelectCarEngineSound(int vehicleID) {
    SoundManager* sound = SoundManager::Instance.get();
    // Only indices 0 to 3 pick an engine sound; for another car the earlier choice stays.
    if (!sound || vehicleID < 0 || vehicleID > 3) return;
    sound->ChoosenCarEngineSound = sound->EngineSoundOfCar(vehicleID);
}

void GaragePanelScreen::Describe(Fields<GaragePanelScreen>& f) {
    using G = GaragePanelScreen;
    f.add("CarData", &G::CarData)
        .add("stage", &G::stage)
        .add("carModels", &G::carModels)
        .add("carNameText", &G::carNameText)
        .add("priceText", &G::priceText)
        .add("lockedText", &G::lockedText)
        .add("TopSpeed", &G::TopSpeed)
        .add("Brakes", &G::Brakes)
        .add("Acceleration", &G::Acceleration)
        .add("Handling", &G::Handling)
        .add("topSpeedSlider", &G::topSpeedSlider)
        .add("brakesSlider", &G::brakesSlider)
        .add("accelerationSlider", &G::accelerationSlider)
        .add("handlingSlider", &G::handlingSlider)
        .add("playButton", &G::playButton)
        .add("buyButton", &G::buyButton)
        .add("UnlockCarViaAdsBtn", &G::UnlockCarViaAdsBtn)
        .add("UnlockAllCarsViaAds", &G::UnlockAllCarsViaAds)
        .add("CurrentUnlockAllCarsViaAdsCounter", &G::CurrentUnlockAllCarsViaAdsCounter)
        .add("customizeButton", &G::customizeButton)
        .add("paintPanel", &G::paintPanel)
        .add("VhiclesIcons", &G::VhiclesIcons)
        .add("PaintPrices", &G::PaintPrices)
        .add("show_colors", &G::show_colors)
        .add("paint_price_to_show", &G::paint_price_to_show)
        .add("coin_img", &G::coin_img)
        .add("matPaints", &G::matPaints)
        .add("OnUserEarnedRewardEvent", &G::OnUserEarnedRewardEvent);
    f.op("browsingCar", &G::browsingCar)
        .op("NextCar", &G::NextCar)
        .op("PreviousCar", &G::PreviousCar)
        .op("CheckCarForPurchase", &G::CheckCarForPurchase)
        .op("PurchaseCar", &G::PurchaseCar)
        .op("ConfirmPurchase", &G::ConfirmPurchase)
        .op("UnlockSelectedCarViaAds", &G::UnlockSelectedCarViaAds)
        .op("UnlockAllCarsWithAds", &G::UnlockAllCarsWithAds)
        .op("PaintShopPanel", &G::PaintShopPanel)
        .op("paint_clicked", &G::paint_clicked)
        .op("purchase_paint", &G::purchase_paint)
        .op("DisableConfirmPanels", &G::DisableConfirmPanels)
        .op("PlayButtonPressed", &G::PlayButtonPressed);
}

}  // namespace sc
