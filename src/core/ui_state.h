#pragma once
// The label of the menu screen on show, and what the menu screen controller shows now: the ad
// manager reads them to choose banners. The menu screen controller keeps them up to date.

#include <string>

#include "platform/engine/enum_names.h"

namespace sc {

enum class UIState {
    Settings = 0,
    Shop = 1,
    CarSelection = 2,
    EnvironmentSelection = 3,
    LevelSelection = 4,
    NotEnoughCash = 5,
    LevelLoading = 6,
    ConfirmPurchase = 7,
    Shop_Paint = 8,
    Garage = 9,
    DailyReward = 10,
    MainMenu = 11,
    Exit = 12,
    Root = 13,
};
SC_ENUM_NAMES(UIState, Settings, Shop, CarSelection, EnvironmentSelection, LevelSelection,
              NotEnoughCash, LevelLoading, ConfirmPurchase, Shop_Paint, Garage, DailyReward,
              MainMenu, Exit, Root)

/// The menu as its controller last reported it. Main thread.
struct MenuScreenState {
    static inline UIState CurrentUIState = UIState::MainMenu;
    /// Object name of the panel opened last; empty for none (no panel opened yet in this visit).
    static inline std::string currentOpenedPanel;
};

}  // namespace sc
