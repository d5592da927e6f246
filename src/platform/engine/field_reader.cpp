/*
 * Turns the JSON values of one template into typed results for the field codecs, and reports a bad
 * value by its place in the file. ReadRecord walks an object and hands known members to their
 * codecs along with the reader itself, while Step objects keep path_ in line with the value being
 * read. References to objects are only queued during that walk, because their targets may not
 * exist yet. ResolveReferences binds them and has to be called after the tree is built.
 */
#include "platform/engine/field_reader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/component_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/files.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"

namespace sc {
namespace {

// One step of a JSON pointer, escaped as RFC 6901 asks.
std::string PointerStep(std::string_view key) {
    // A key "a/b~c" becomes "/a~1b~0c", so a slash inside a key can't be mistaken for the start of
    // another step.
    std::string step = "/";
    for (char c : key) {
        if (c == '~')
            step += "~0";
        else if (c == '/')
            step += "~1";
        else
            step += c;
    }
    return step;
}

}  // namespace

// Only a reference to the template is kept, so the template must outlive the reader.
FieldReader::FieldReader(const Template& source) : source_(source) {}

FieldReader::~FieldReader() = default;

FieldReader::Step::Step(FieldReader& reader, std::string_view key) : reader_(reader) {
    reader_.path_.push_back(PointerStep(key));
}

FieldReader::Step::Step(FieldReader& reader, size_t index) : reader_(reader) {
    reader_.path_.push_back("/" + std::to_string(index));
}

// Pops the last step whichever it is, so steps must end in the reverse order of their creation, as
// nested local variables do.
FieldReader::Step::~Step() { reader_.path_.pop_back(); }

std::string FieldReader::Path() const {
    std::string path;
    for (const std::string& step : path_) path += step;
    // At the top of the file no step is open; "/" stands in so that the log line still shows a
    // place.
    return path.empty() ? "/" : path;
}

void FieldReader::Error(std::string_view problem) { ErrorAt(Path(), problem); }

void FieldReader::ErrorAt(const std::string& path, std::string_view problem) {
    // Counted before FirstReport can suppress the line, so a template instantiated again still
    // shows its problems to callers that compare the count.
    ++problems_;
    if (source_.FirstReport(path)) Log::Error("Template {0}: {1}: {2}", source_.file(), path, problem);
}

bool FieldReader::IsNull(const nlohmann::json& json) const { return json.is_null(); }

std::optional<size_t> FieldReader::ArraySize(const nlohmann::json& json) {
    if (!json.is_array()) {
        Error("expected an array");
        return std::nullopt;
    }
    return json.size();
}

const nlohmann::json& FieldReader::Element(const nlohmann::json& array, size_t index) const {
    // The const operator[] does no range check: the index must be below what ArraySize returned
    // for the same array.
    return array[index];
}

std::optional<std::string> FieldReader::Prefixed(const nlohmann::json& json, std::string_view prefix,
                                                 std::string_view example) {
    if (json.is_null()) return std::nullopt;
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        // The comparison of sizes is strict, so a bare "event:" with nothing after it is reported
        // rather than returned as an empty name.
        if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0)
            return text.substr(prefix.size());
    }
    Error("expected " + std::string(example));
    return std::nullopt;
}

std::optional<int64_t> FieldReader::EnumValue(const nlohmann::json& json, const EnumNameTable* names) {
    // Only JSON integers count here: 2 is looked up as a number, while 2.0 falls through to the
    // error at the end. With a table, an integer must also have a name in it.
    if (json.is_number_integer()) {
        const int64_t number = json.get<int64_t>();
        if (!names || !names->Name(number).empty()) return number;
        Error("no value " + std::to_string(number) + " in this enumeration");
        return std::nullopt;
    }
    if (json.is_string() && names) {
        const std::string& text = json.get_ref<const std::string&>();
        if (std::optional<int64_t> value = names->Value(text)) return value;
        Error("no value named " + text + " in this enumeration");
        return std::nullopt;
    }
    Error(names ? "expected a name or an integer" : "expected an integer");
    return std::nullopt;
}

std::optional<std::string> FieldReader::AssetPath(const nlohmann::json& json) {
    // A null value passes through as nothing without a report. The path returned has lost its
    // "asset:" prefix and stays relative to Resources::Root().
    std::optional<std::string> path = Prefixed(json, "asset:", "an asset such as \"asset:materials/red.json\"");
    if (path && !FileExists(Resources::Root() / *path)) {
        Error("no asset file " + *path);
        return std::nullopt;
    }
    return path;
}

EventAssetBase* FieldReader::Event(const nlohmann::json& json) {
    const std::optional<std::string> name = Prefixed(json, "event:", "an event such as \"event:Name\"");
    if (!name) return nullptr;
    EventAssetBase* asset = Engine::Current().events().Find(*name);
    if (!asset) Error("no event named " + *name);
    return asset;
}

// The object must be of the very type the fields were described for, since their address functions
// cast the untyped pointer back to it. Members absent from the JSON leave their fields untouched.
void FieldReader::ReadRecord(void* object, const std::vector<FieldInfo>& fields,
                             const nlohmann::json& json, std::string_view owner,
                             std::initializer_list<std::string_view> skip) {
    if (!json.is_object()) {
        Error("expected an object of fields");
        return;
    }
    // Tested before the increment, so 64 records may be nested and the 65th is refused. This
    // bounds the recursion through codecs that read records of their own.
    if (recordDepth_ >= kMaxDepth) {
        Error("records nested too deeply");
        return;
    }
    ++recordDepth_;
    // nlohmann::json keeps its members sorted by key, so fields are read in that order and not as
    // written in the file. No codec may count on another field having been set first.
    for (const auto& [key, value] : json.items()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        // Lives until the end of this pass of the loop, so errors from the codec and the unknown
        // name reports below both carry this key.
        Step step(*this, key);
        const FieldInfo* field = nullptr;
        for (const FieldInfo& f : fields)
            if (f.name == key) field = &f;
        if (field)
            field->codec->Read(field->address(object), value, *this);
        else if (!ignoreUnknownNames_)
            Error(std::string(owner) + " has no field of this name");
        else if (source_.FirstReport(Path()))
            Log::Info("Template {0}: {1}: {2} has no field of this name; ignored", source_.file(),
                      Path(), owner);
    }
    --recordDepth_;
}

void FieldReader::ReadReference(const nlohmann::json& json,
                                std::function<std::string(const ReferenceTarget&)> bind) {
    // Null leaves the field as it was: nothing is queued and bind is never called.
    if (json.is_null()) return;
    if (!json.is_string() || json.get_ref<const std::string&>().rfind('@', 0) != 0) {
        Error("expected an object path such as \"@A/B\" or \"@A/B:Type\"");
        return;
    }
    // The path is stored as text because the steps will be gone by the time the reference is
    // resolved. Whatever bind captures must stay valid until then.
    pending_.push_back({Path(), json.get<std::string>(), std::move(bind)});
}

void FieldReader::ResolveReferences(const std::vector<GameObject*>& scopeRoots, bool rootIsScope) {
    std::vector<Pending> pending;
    // Emptying the member first means a second call can't bind the same references again, and
    // anything queued by a bind doesn't disturb the loop.
    pending.swap(pending_);
    for (const Pending& p : pending) {
        std::string problem;
        std::optional<ReferenceTarget> target = FindTarget(scopeRoots, rootIsScope, p.text, &problem);
        if (target) problem = p.bind(*target);
        if (!problem.empty()) ErrorAt(p.path, p.text + " " + problem);
    }
}

std::optional<ReferenceTarget> FieldReader::FindTarget(const std::vector<GameObject*>& scopeRoots,
                                                       bool rootIsScope, std::string_view text,
                                                       std::string* problem) {
    // The text must hold at least the leading character, which ReadReference has checked for
    // queued references. "@A/B:Type" splits at its last colon into the path "A/B" and the type
    // name "Type".
    std::string_view path = text.substr(1);  // past the '@'
    std::string_view typeName;
    if (const size_t colon = path.rfind(':'); colon != std::string_view::npos) {
        typeName = path.substr(colon + 1);
        path = path.substr(0, colon);
    }

    GameObject* object = nullptr;
    if (rootIsScope) {
        if (!scopeRoots.empty()) {
            Transform* found = path.empty() ? &scopeRoots.front()->transform()
                                            : scopeRoots.front()->transform().Find(path);
            object = found ? &found->gameObject() : nullptr;
        }
    } else {
        // A scene: the first name is one of its root objects.
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (GameObject* root : scopeRoots) {
            // Roots may share a name. For "@A/B" the search goes on past a root A that has no B
            // below it, and the first one that has it wins.
            if (root->name() != first) continue;
            Transform* found = slash == std::string_view::npos ? &root->transform()
                                                                : root->transform().Find(path.substr(slash + 1));
            if (found) {
                object = &found->gameObject();
                break;
            }
        }
    }
    if (!object) {
        *problem = "names no object";
        return std::nullopt;
    }
    // "@A/B" and "@A/B:" both end here, with the object and a null component.
    if (typeName.empty()) return ReferenceTarget{*object, nullptr};
    if (typeName == "Transform") return ReferenceTarget{*object, &object->transform()};
    // The first live component whose own type name matches is taken; a component of a derived type
    // doesn't match the name of its base.
    for (const auto& component : object->components())
        if (component->alive() && component->type() && component->type()->name == typeName)
            return ReferenceTarget{*object, component.get()};
    *problem = "has no " + std::string(typeName);
    return std::nullopt;
}

}  // namespace sc
