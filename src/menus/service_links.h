#pragma once
// The feedback-mail button: opens the desktop's mail application on a message to the support
// address, its subject and body percent-encoded.

#include <string>

#include "core/base_component.h"

namespace sc {

class EmailUs final : public BaseComponent {
public:
    std::string supportAddress = "support@stuntcar.example";

    void EmailUss();
    /// Percent-encoded text; a blank is "%20".
    static std::string MyEscapeURL(const std::string& url);

    static void Describe(Fields<EmailUs>& f);
};

}  // namespace sc
