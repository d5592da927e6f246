/*
 * Keeps the enabled lights in a static list in the order they were enabled; disabling the front
 * one makes the next the sun.
 */
#include "platform/render/light.h"

#include <algorithm>
#include <vector>

namespace sc {
namespace {

std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

Light* Light::sun() { return Registry().empty() ? nullptr : Registry().front(); }

void Light::OnEnable() { Registry().push_back(this); }

void Light::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace sc
