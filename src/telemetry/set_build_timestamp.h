#pragma once
// A diagnostic label with the build's date and time, visible only while the back key is held.

#include "core/base_component.h"
#include "platform/ui/text.h"

namespace sc {

class set_build_timestamp final : public BaseComponent {
public:
    Ref<Text> timestampText;

    void Start() override;
    void Update() override;

    static void Describe(Fields<set_build_timestamp>& f) {
        f.add("timestampText", &set_build_timestamp::timestampText);
    }
};

}  // namespace sc
