#pragma once
// The game's file readers, each fed one input the way a player's file would reach it: the save
// file, a camera values file, a replay, the preferences, a template and a sound bank. The libFuzzer programs
// (make fuzz) and the corpus test of the suite share them. A reader that meets a fault aborts:
// a crash, a sanitizer report, or a broken promise such as a record that does not read back as
// it was written.

#include <string>
#include <string_view>
#include <vector>

namespace sc::fuzz {

/// The readers by name: "save", "camera_values", "replay", "prefs", "template", "sound_bank".
const std::vector<std::string>& Readers();

/// Feeds `data` to the reader named `reader`; aborts with a line on stderr on a fault.
void Read(std::string_view reader, std::string_view data);

}  // namespace sc::fuzz
