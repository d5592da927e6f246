#pragma once
// The rule of the managers created once at start-up: the first one becomes the instance and is
// kept across scene loads; any later copy (a scene that brings its own) destroys its object.

#include "platform/engine/engine.h"

namespace sc {

/// Makes `self` the instance kept across scene loads and answers true, or, when another instance
/// lives, marks self's object for destruction and answers false.
template <class T>
bool ClaimPersistentInstance(Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace sc
