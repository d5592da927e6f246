#pragma once
// The state of reading one template instance: where in the file a value stands (for the one log
// line a bad value gets), and the object references waiting for the whole tree to exist.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sc {

class Component;
class EnumNameTable;
class EventAssetBase;
class GameObject;
class Template;
struct FieldInfo;

/// What an object path of a template named, once the tree exists.
struct ReferenceTarget {
    GameObject& object;
    Component* component;  ///< the component a "@A/B:Type" path named, else null
};

class FieldReader {
public:
    /// Reads values of `source`.
    explicit FieldReader(const Template& source);
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;
    ~FieldReader();

    /// Enters one step of the JSON path for the lifetime of the step.
    class Step {
    public:
        Step(FieldReader& reader, std::string_view key);
        Step(FieldReader& reader, size_t index);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        FieldReader& reader_;
    };

    /// Logs "Template <file>: <JSON path>: <problem>" once per place in the file.
    void Error(std::string_view problem);
    /// Problems reported by this reader so far, each counted even when its line was logged
    /// before: a codec compares the count around a read to learn whether the value was taken.
    int problems() const { return problems_; }
    /// The JSON pointer of the value being read, such as "/children/2/components/0/rot_speed".
    std::string Path() const;
    const Template& source() const { return source_; }

    // Services of the codecs. Each reports a value of the wrong kind and returns nothing.
    bool IsNull(const nlohmann::json& json) const;
    std::optional<size_t> ArraySize(const nlohmann::json& json);
    const nlohmann::json& Element(const nlohmann::json& array, size_t index) const;
    /// The text after `prefix` of a string such as "event:Name"; null JSON gives nothing silently.
    std::optional<std::string> Prefixed(const nlohmann::json& json, std::string_view prefix,
                                        std::string_view example);
    /// An enumeration value by name or integer; `names` null takes any integer.
    std::optional<int64_t> EnumValue(const nlohmann::json& json, const EnumNameTable* names);
    /// The path of an existing asset file "asset:path" names, or nothing (reported).
    std::optional<std::string> AssetPath(const nlohmann::json& json);
    /// The event asset "event:Name" names, or null (reported unless the value is null).
    EventAssetBase* Event(const nlohmann::json& json);
    /// From now on ReadRecord passes over names a record does not know with a note in the log
    /// instead of a problem: for files a later version of the game may add members to.
    void IgnoreUnknownNames() { ignoreUnknownNames_ = true; }
    /// Reads a JSON object of `fields` into `object`; unknown names are reported and skipped.
    /// `owner` names the record or component type in those reports; keys in `skip` are left out.
    void ReadRecord(void* object, const std::vector<FieldInfo>& fields, const nlohmann::json& json,
                    std::string_view owner, std::initializer_list<std::string_view> skip = {});
    /// Reads an object path and calls `bind` with its target once the tree exists; `bind`
    /// returns what is wrong with the target, or an empty text.
    void ReadReference(const nlohmann::json& json,
                       std::function<std::string(const ReferenceTarget&)> bind);

    /// Binds the references read so far, now that the tree exists; each that names nothing is
    /// reported. `scopeRoots`: the one root of a template ("@" itself, "@A/B" below it), or the
    /// root objects of a scene ("@A" one of them, "@A/B" below it).
    void ResolveReferences(const std::vector<GameObject*>& scopeRoots, bool rootIsScope);

    /// The object or component an object path names within a scope, or nothing with the reason.
    static std::optional<ReferenceTarget> FindTarget(const std::vector<GameObject*>& scopeRoots,
                                                     bool rootIsScope, std::string_view text,
                                                     std::string* problem);

    /// Deepest nesting of records within records the reader follows.
    static constexpr int kMaxDepth = 64;

private:
    struct Pending {
        std::string path;  // JSON pointer of the value
        std::string text;  // the object path as written
        std::function<std::string(const ReferenceTarget&)> bind;
    };
    void ErrorAt(const std::string& path, std::string_view problem);

    const Template& source_;
    std::vector<std::string> path_;
    std::vector<Pending> pending_;
    int recordDepth_ = 0;
    int problems_ = 0;
    bool ignoreUnknownNames_ = false;
};

}  // namespace sc
