#pragma once
// Registers the animator and the loader of its controller files.

namespace sc {

/// Safe to call more than once.
void RegisterAnimationComponents();

}  // namespace sc
