#pragma once
// The feedback screen: its button opens the desktop's mail application on a message to the
// support address, its subject and body percent-encoded; the screen says whether it opened.

#include <string>

#include "menus/menu_panel.h"
#include "platform/ui/text.h"

namespace sc {

class EmailUs final : public MenuPanel {
public:
    std::string supportAddress = "support@stuntcar.example";
    Ref<Text> message;  ///< what the last press did

    void Start() override;
    void enableThis() override;

    void EmailUss();
    /// Percent-encoded text; a blank is "%20".
    static std::string MyEscapeURL(const std::string& url);

    static void Describe(Fields<EmailUs>& f);
};

}  // namespace sc
