/*
 * Opens a prefilled feedback message in the mail application and reports the outcome in the
 * screen's own text.
 */
#include "menus/service_links.h"

#include "menus/menu_records.h"
#include "platform/device/link_opener.h"

namespace sc {

void EmailUs::Start() {
    RegisterPanel(*this);
    disableThis();
}

void EmailUs::enableThis() {
    // Restores the invitation on each opening, replacing the result of an earlier press.
    if (message) message->text = "Tell us what you like and what to mend";
    MenuPanel::enableThis();
}

void EmailUs::EmailUss() {
    const bool opened = LinkOpener::Open(
        LinkOpener::MailAddress(supportAddress, "feedback", "please type your message here"));
    // The failure text includes the address, so the player can still write by other means.
    if (message)
        message->text = opened ? std::string("Your mail application opens")
                               : "No mail app opened; write to " + supportAddress;
}

std::string EmailUs::MyEscapeURL(const std::string& url) { return LinkOpener::PercentEncode(url); }

void EmailUs::Describe(Fields<EmailUs>& f) {
    f.add("supportAddress", &EmailUs::supportAddress).add("message", &EmailUs::message);
    f.op("EmailUss", &EmailUs::EmailUss);
}

}  // namespace sc
