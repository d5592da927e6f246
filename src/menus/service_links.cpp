#include "menus/service_links.h"

#include "platform/device/link_opener.h"

namespace sc {

void EmailUs::EmailUss() {
    LinkOpener::Open(
        LinkOpener::MailAddress(supportAddress, "feedback", "please type your message here"));
}

std::string EmailUs::MyEscapeURL(const std::string& url) { return LinkOpener::PercentEncode(url); }

void EmailUs::Describe(Fields<EmailUs>& f) {
    f.add("supportAddress", &EmailUs::supportAddress);
    f.op("EmailUss", &EmailUs::EmailUss);
}

}  // namespace sc
