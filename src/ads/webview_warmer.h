#pragma once
// The warm-up of the system web view that phone ad networks need before they start. The desktop
// house network draws through the game's own UI and needs none, so the warm-up is done at once.

namespace sc {

struct WebviewWarmer {
    static void PreWarming() {}
    static bool IsOpertaionCompleted() { return true; }
};

}  // namespace sc
