#pragma once
// Opening a web page, a store page or a mail link outside the game.

#include <string>

namespace sc {

/// Hands `url` to the platform's opener; the game never builds a command line from it.
void OpenExternalLink(const std::string& url);

}  // namespace sc
