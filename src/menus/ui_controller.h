#pragma once
// The menu scene's screen controller: a registry of the menu screens (one per class), the back
// stack of the screens opened, and the label of the screen on show that the ad manager reads.
// Each screen opens itself with OpenPanel; Back (the top bar's button, Esc, the controller's B,
// the window's back key) unwinds the stack one screen. The controller lives as long as its menu
// scene, so a later visit never finds one holding the last visit's destroyed screens.

#include <map>
#include <typeindex>
#include <vector>

#include "core/ui_state.h"
#include "menus/menu_panel.h"

namespace sc {

/// A label shown, and the real time since start at which it was set (the run summary).
struct ShownUIState {
    UIState state;
    double seconds;
};

class UiController final : public BaseComponent {
public:
    static inline Ref<UiController> Instance;

    std::map<std::type_index, Ref<MenuPanel>> panels;
    std::vector<Ref<MenuPanel>> backPanelStack;  ///< top = the screen on show
    UIState CurrentUIState = UIState::Root;
    Ref<MenuPanel> currentOpenedPanel;  ///< the screen the last back operation worked on

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    /// Registers `panel` under its own class; a second one of a class is refused.
    template <class T>
    void AddPanel(T& panel) {
        AddPanel(std::type_index(typeid(T)), panel);
    }
    template <class T>
    T* GetPanel() const {
        auto it = panels.find(std::type_index(typeid(T)));
        return it == panels.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// The standard opening of a screen: pushed unless it is on top already, then enableThis.
    template <class T>
    void OpenPanel() {
        if (T* panel = GetPanel<T>()) Open(*panel);
    }
    void Open(MenuPanel& panel);
    /// The opening of the registered screen whose object has that name; false when none has.
    bool OpenNamed(const std::string& objectName);
    /// Pushes unless `panel` is on top already.
    void Push(MenuPanel& panel);
    MenuPanel* Top() const;
    void Pop();
    /// Hides `panel` and takes it off the back stack wherever it is; the screens below stay as
    /// they are (the modal panels, which open over a screen without hiding it).
    void Close(MenuPanel& panel);

    void SetUIState(UIState newState);
    UIState GetCurrentUIState() const { return CurrentUIState; }

    /// Hides the screen on top and shows the one below it, with the fix-ups each screen needs.
    /// Back on the exit prompt declines it: the main menu again, on the stack's base.
    void BackButton();
    /// The stack's base again: exit prompt (when there is one) below the main menu.
    void HomeButton();
    /// The stack's base built below the screens already opened over it (the menu's arrival can
    /// open the daily reward before the main menu's first frame).
    void BuildBase();
    void EmptyStack() { backPanelStack.clear(); }
    /// The exit prompt declined (No, or Back on it): the prompt goes, the main menu comes back
    /// on the stack's base.
    void DeclineExit(MenuPanel& prompt);

    /// Every label set in this run, in order (the run summary).
    static const std::vector<ShownUIState>& ShownStates() { return shown_; }
    static void ClearShownStates() { shown_.clear(); }
    /// The object name of every screen the open sequence put on top in this run, in order (the
    /// run summary).
    static const std::vector<std::string>& OpenedPanels() { return opened_; }

    static void Describe(Fields<UiController>& f) {
        f.op("BackButton", &UiController::BackButton).op("HomeButton", &UiController::HomeButton);
        f.op("EmptyStack", &UiController::EmptyStack);
    }

private:
    void AddPanel(std::type_index type, MenuPanel& panel);
    void ArriveOnMainMenu();

    static inline std::vector<ShownUIState> shown_;
    static inline std::vector<std::string> opened_;
};

}  // namespace sc
