#pragma once
// Registers the component types of the progress record that templates may name.

namespace sc {

/// Registers HUB; safe to call more than once.
void RegisterSaveComponents();

}  // namespace sc
