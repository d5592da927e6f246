#include "save/serializable_dictionary.h"

namespace sc::dictionary_detail {
namespace {

// Notes where a member is; the table codec reads it once it knows both arrays are there.
class MemberCodec final : public FieldCodec {
public:
    void Read(void* value, const nlohmann::json& json, FieldReader& /*reader*/) const override {
        *static_cast<const nlohmann::json**>(value) = &json;
    }
};

}  // namespace

const std::vector<FieldInfo>& ArrayFields() {
    static const MemberCodec codec;
    static const std::vector<FieldInfo> fields = {
        {"_keys", [](void* arrays) -> void* { return &static_cast<Arrays*>(arrays)->keys; },
         &codec},
        {"_values", [](void* arrays) -> void* { return &static_cast<Arrays*>(arrays)->values; },
         &codec},
    };
    return fields;
}

}  // namespace sc::dictionary_detail
