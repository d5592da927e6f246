#pragma once
// The controls screen (desktop): each driving control's keys and controller buttons, and the
// way to change them. A control's button starts listening; the next key press gives the
// control that key, the next controller button that button (Esc or the back key cancels). A
// key or button another control held moves over, or is swapped when that control had nothing
// else; Esc, Tab, F3 and F11 are refused. Every change is stored in the preferences at once and
// holds for the driving and the pause from then on. While listening the keys and buttons are
// captured, so the panel's own navigation, the back operation and the driving ignore them.

#include <string>
#include <vector>

#include "menus/menu_panel.h"
#include "platform/input/control_map.h"
#include "platform/ui/text.h"

namespace sc {

class ControlsScreen final : public MenuPanel {
public:
    static inline Ref<ControlsScreen> Instance;

    /// One per control of ControlMap::kBindable, in that order: its keys, its buttons.
    std::vector<Ref<Text>> keyLabels;
    std::vector<Ref<Text>> buttonLabels;
    Ref<Text> message;  ///< what the last press did, or what the screen waits for
    std::string f_mod_sound_name;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void enableThis() override;

    /// Waits for the new key or button of the control named (for example "Gas").
    void Listen(const std::string& controlName);
    void Cancel();
    void ResetDefaults();
    /// "Gas=K" or "Pause=Start": binds as a key or button press would (scripts, tests).
    void BindKey(const std::string& controlAndKey);
    void BindButton(const std::string& controlAndButton);

    /// The control listened for, or None.
    DrivingControl listening() const { return listening_; }
    /// A key's or button's name as the screen writes it ("Num1" is "1").
    static std::string KeyName(Key key);
    static std::string ButtonName(GamepadButton button);

    static void Describe(Fields<ControlsScreen>& f);

private:
    void Refresh();
    /// Shows and stores what a key (`key`) or button rebinding did.
    void Apply(DrivingControl control, const std::string& input, bool key, Rebinding rebinding);
    void StopListening();
    /// The keys go back to everyone; kept until the frame after the listening ends, so the
    /// press that ended it reaches no one else.
    void ReleaseCapture();

    DrivingControl listening_ = DrivingControl::None;
    bool capturing_ = false;
    bool armed_ = false;  // the press that started the listening is never taken as the new one
};

}  // namespace sc
