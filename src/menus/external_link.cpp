#include "menus/external_link.h"

#include "platform/engine/log.h"

namespace sc {

// The desktop opener arrives with the settings panel's links; until then the link is logged.
void OpenExternalLink(const std::string& url) { Log::Info("Opening link: {0}", url); }

}  // namespace sc
