#pragma once
// Registers the UI component types that templates may name.

namespace sc {

/// Registers Text and Image; safe to call more than once.
void RegisterUiComponents();

}  // namespace sc
