#pragma once
// A menu screen: a component on the scene object that is shown while the screen is on. The menu
// screen controller registers one per class and keeps the back stack of them.

#include "core/base_component.h"

namespace sc {

class MenuPanel : public BaseComponent {
public:
    /// Puts the screen on (its object active); screens that label the menu state set it here.
    virtual void enableThis();
    virtual void disableThis();
    /// The name of the panel's scene object, which the back operation recognises some screens by.
    const std::string& PanelName() const;
};

}  // namespace sc
