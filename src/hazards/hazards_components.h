#pragma once
// Registers the component types of this subsystem that templates may name.

namespace sc {

/// Safe to call more than once.
void RegisterHazardsComponents();

}  // namespace sc
