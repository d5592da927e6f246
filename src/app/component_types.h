#pragma once
// Registers every component type that scene and template data may name.

namespace sc {

/// Registers the component types of every layer; safe to call more than once.
void RegisterComponentTypes();

}  // namespace sc
