/*
 * Writes the build time into a label once and hides it, then shows it just while Escape is held.
 */
#include "telemetry/set_build_timestamp.h"

#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"

namespace sc {

void set_build_timestamp::Start() {
    if (Text* label = timestampText.get()) {
        label->text = Device::buildTimestamp();
        label->gameObject().SetActive(false);
    }
}

void set_build_timestamp::Update() {
    Text* label = timestampText.get();
    if (!label) return;
    const bool held = Input::GetKey(Key::Escape);
    // Compares first, so SetActive is called only on a change.
    if (label->gameObject().activeSelf() != held) label->gameObject().SetActive(held);
}

}  // namespace sc
