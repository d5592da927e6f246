/*
 * Turns template JSON into live game objects by recursive descent. BuildObject and BuildScene each
 * open a FieldReader for one template; BuildNode then creates an object or includes another
 * template, applies the node's own keys and descends into its children. An inclusion comes back in
 * through BuildObject with a reader of its own, so its references are bound before the including
 * node's overrides are applied. A part that fails a check is left out and the build goes on. The
 * stack of open templates and the depth and object counters are shared by the whole recursion.
 */
#include "platform/engine/template_builder.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/layers.h"
#include "platform/engine/template.h"

namespace sc {
namespace {

// Keys that ApplyObjectKeys lets pass without an "unknown key" error. A key newly read by
// BuildNode or its helpers has to be added here too, and the array size raised with it.
constexpr std::array<std::string_view, 11> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale",
    "components", "children", "template", "fields"};

// "vehicles/car.json" -> "car": the name a template's root gets when it has none of its own.
std::string FileStem(std::string_view file) {
    const size_t slash = file.rfind('/');
    std::string_view stem = slash == std::string_view::npos ? file : file.substr(slash + 1);
    // The dot is searched in the stem, not in the whole path, so a dot in a folder name cuts
    // nothing: "v1.2/car" gives "car". Only the last extension goes: "car.v2.json" gives "car.v2".
    if (const size_t dot = stem.rfind('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
    return std::string(stem);
}

// Reads one value of a leaf kind through its codec; a bad one is reported and `value` kept.
template <class T>
T ReadValue(const nlohmann::json& node, std::string_view key, T value, FieldReader& reader) {
    // The key must be present, since at() throws on a missing one; callers test contains() first.
    // They pass the object's current value as `value`, so a bad entry leaves that property as it
    // was.
    FieldReader::Step step(reader, key);
    CodecOf<T>().Read(&value, node.at(std::string(key)), reader);
    return value;
}

// Counts one level of nesting for as long as it lives, so depth_ drops again on each way out of
// BuildNode, early returns and exceptions included. It can't be copied, because a copy would count
// down a second time.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

}  // namespace

GameObject& TemplateBuilder::BuildObject(const Template& source, Transform* parent) {
    // Marks this template as open until the matching pop_back, which is what lets BuildInclusion
    // notice a template that includes itself further down.
    building_.push_back(&source);
    FieldReader reader(source);
    const std::string stem = FileStem(source.file());
    GameObject* root = BuildNode(source.root(), parent, reader, stem);
    // A root that could not be built is replaced by an empty object named after the file, so
    // callers get a valid reference even from a bad template.
    if (!root) root = &Engine::Current().CreateObject(stem, parent);
    // Runs once the whole tree stands, because a field may refer to an object that comes later in
    // the JSON. For an included template this happens before control returns to the including one.
    reader.ResolveReferences({root}, true);
    building_.pop_back();
    return *root;
}

// The scene's own root node becomes no object: its children are built with a null parent and
// returned in file order. A child that fails is left out of the result, and its siblings are still
// built.
std::vector<GameObject*> TemplateBuilder::BuildScene(const Template& source) {
    building_.push_back(&source);
    FieldReader reader(source);
    std::vector<GameObject*> roots;
    for (const auto& [key, value] : source.root().items()) {
        FieldReader::Step step(reader, key);
        // Accepted so that it raises no error, but its value is not used here.
        if (key == "name") continue;
        if (key != "children") {
            reader.Error("a scene holds only a name and its children");
            continue;
        }
        if (!value.is_array()) {
            reader.Error("expected an array");
            continue;
        }
        for (size_t i = 0; i < value.size(); ++i) {
            FieldReader::Step child(reader, i);
            if (GameObject* object = BuildNode(value[i], nullptr, reader, "GameObject"))
                roots.push_back(object);
        }
    }
    reader.ResolveReferences(roots, false);
    building_.pop_back();
    return roots;
}

// Returns null when the node yields no object; its components and children are then skipped too.
// The order inside matters: the object or inclusion first, then its keys, overrides, components
// and children.
GameObject* TemplateBuilder::BuildNode(const nlohmann::json& node, Transform* parent,
                                       FieldReader& reader, std::string_view defaultName) {
    if (!node.is_object()) {
        reader.Error("expected an object");
        return nullptr;
    }
    // depth_ is 0 for the outermost node, so levels 0 to 63 are built and the 65th is refused. An
    // inclusion uses two levels, one for the including node and one for the included root.
    if (depth_ >= kMaxDepth) {
        reader.Error("objects nested too deeply");
        return nullptr;
    }
    // At 20000 the first refused node reports and moves the counter to 20001, so later ones return
    // null silently. Nothing here resets the counter: it spans all builds made with the same
    // TemplateBuilder.
    if (objects_ >= kMaxObjects) {
        if (objects_++ == kMaxObjects)  // one line, not one for each object left out
            reader.Error("more than " + std::to_string(kMaxObjects) +
                         " objects in one template; this one and the rest are left out");
        return nullptr;
    }
    ++objects_;
    DepthGuard guard(depth_);
    // An including node gets no object of its own: it takes over the root of the included
    // template, and the keys below are applied on top of what that template set.
    const bool included = node.contains("template");
    GameObject* object = included ? BuildInclusion(node, parent, reader)
                                  : &Engine::Current().CreateObject(std::string(defaultName), parent);
    if (!object) return nullptr;

    ApplyObjectKeys(*object, node, reader);
    // Overrides come before this node's own components and children, so their paths are looked up
    // in the tree as the included template built it.
    if (auto it = node.find("fields"); it != node.end()) {
        FieldReader::Step step(reader, "fields");
        if (included)
            ApplyFieldOverrides(*object, *it, reader);
        else
            reader.Error("fields go only with a \"template\"");
    }
    if (auto it = node.find("components"); it != node.end()) {
        FieldReader::Step step(reader, "components");
        AddComponents(*object, *it, reader);
    }
    if (auto it = node.find("children"); it != node.end()) {
        FieldReader::Step step(reader, "children");
        AddChildren(*object, *it, reader);
    }
    return object;
}

GameObject* TemplateBuilder::BuildInclusion(const nlohmann::json& node, Transform* parent,
                                            FieldReader& reader) {
    FieldReader::Step step(reader, "template");
    const nlohmann::json& value = node["template"];
    if (!value.is_string()) {
        reader.Error("expected a template path");
        return nullptr;
    }
    std::string path = value.get<std::string>();
    // The prefix is optional: "template:vehicles/car.json" and "vehicles/car.json" both load
    // "vehicles/car.json". The 9 is the length of "template:".
    if (path.rfind("template:", 0) == 0) path.erase(0, 9);
    std::string problem;
    // This shared pointer keeps the template alive while BuildObject runs, since building_ holds
    // only a raw pointer to it.
    const std::shared_ptr<const Template> nested = Template::Share(path, &problem);
    if (!nested) {
        if (!problem.empty()) reader.Error(problem);
        return nullptr;
    }
    // Looks through the whole stack, so an indirect loop is caught as well: with A including B and
    // B including A, the second A is still on it. Templates are compared by address, not by path.
    if (std::find(building_.begin(), building_.end(), nested.get()) != building_.end()) {
        reader.Error("template " + nested->file() + " includes itself");
        return nullptr;
    }
    return &BuildObject(*nested, parent);
}

void TemplateBuilder::ApplyObjectKeys(GameObject& object, const nlohmann::json& node,
                                      FieldReader& reader) {
    // Only reports keys that are not in the list; the known ones are still applied below.
    for (const auto& [key, value] : node.items()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end()) continue;
        FieldReader::Step step(reader, key);
        reader.Error("unknown key");
    }
    if (node.contains("name")) object.SetName(ReadValue(node, "name", object.name(), reader));
    if (node.contains("tag")) object.SetTag(ReadValue(node, "tag", object.tag(), reader));
    if (node.contains("layer")) {
        FieldReader::Step step(reader, "layer");
        const nlohmann::json& layer = node["layer"];
        // Kept in 64 bits until the range is checked: 4294967296 cut to an int would become 0 and
        // pass as a layer. A value that is neither a string nor an integer becomes -1 and is
        // refused.
        const int64_t number = layer.is_string() ? Layers::NameToLayer(layer.get<std::string>())
                               : layer.is_number_integer() ? layer.get<int64_t>()
                                                           : -1;
        if (number >= 0 && number < Layers::kCount)
            object.SetLayer(static_cast<int>(number));
        else
            reader.Error("expected a layer name or a number from 0 to 31");
    }
    if (node.contains("active")) object.SetActive(ReadValue(node, "active", object.activeSelf(), reader));
    Transform& t = object.transform();
    if (node.contains("position")) t.SetLocalPosition(ReadValue(node, "position", t.localPosition(), reader));
    if (node.contains("rotation")) t.SetLocalRotation(ReadValue(node, "rotation", t.localRotation(), reader));
    if (node.contains("scale")) t.SetLocalScale(ReadValue(node, "scale", t.localScale(), reader));
}

void TemplateBuilder::AddComponents(GameObject& object, const nlohmann::json& list,
                                    FieldReader& reader) {
    if (!reader.ArraySize(list)) return;
    if (list.size() > kMaxComponents)
        reader.Error("more than " + std::to_string(kMaxComponents) +
                     " components on one object; the first " + std::to_string(kMaxComponents) +
                     " are added");
    // Entries past the limit are dropped after the one error above. A bad entry is skipped on its
    // own, without stopping those after it.
    for (size_t i = 0; i < std::min(list.size(), kMaxComponents); ++i) {
        FieldReader::Step step(reader, i);
        const nlohmann::json& entry = list[i];
        // find() is called only on an object; for other kinds end() stands in, and the test below
        // rejects them.
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            reader.Error("expected an object with a \"type\"");
            continue;
        }
        const ComponentType* registered = ComponentRegistry::Find(type->get_ref<const std::string&>());
        if (!registered) {
            FieldReader::Step typeStep(reader, "type");
            reader.Error("unknown component type " + type->get<std::string>());
            continue;
        }
        ReadComponentFields(object.AddComponent(*registered), entry, reader);
    }
}

void TemplateBuilder::ReadComponentFields(Component& component, const nlohmann::json& values,
                                          FieldReader& reader) {
    // Serves both new components and overrides of included ones. The field table comes from the
    // component's registered type; without one there is nothing to match the JSON against.
    const ComponentType* type = component.type();
    if (!type) {
        reader.Error("this component has no fields to set");
        return;
    }
    if (values.is_object() && values.contains("enabled"))
        component.SetEnabled(ReadValue(values, "enabled", component.enabled(), reader));
    // "type" and "enabled" are named here because they are dealt with outside the field table.
    reader.ReadRecord(type->self(component), type->fields, values, type->name, {"type", "enabled"});
}

void TemplateBuilder::AddChildren(GameObject& object, const nlohmann::json& list, FieldReader& reader) {
    if (!reader.ArraySize(list)) return;
    for (size_t i = 0; i < list.size(); ++i) {
        FieldReader::Step step(reader, i);
        // The result can be ignored: a created child is already attached through the parent passed
        // in, and a null one is simply left out.
        BuildNode(list[i], &object.transform(), reader, "GameObject");
    }
}

void TemplateBuilder::ApplyFieldOverrides(GameObject& included, const nlohmann::json& overrides,
                                          FieldReader& reader) {
    if (!overrides.is_object()) {
        reader.Error("expected an object of \"@A/B:Type\": { fields }");
        return;
    }
    for (const auto& [key, values] : overrides.items()) {
        FieldReader::Step step(reader, key);
        // "@:Type" names a component on the included root itself, "@A/B:Type" one on the object at
        // path A/B. The ':' is required because the code below dereferences a component, not just
        // an object.
        if (key.empty() || key[0] != '@' || key.find(':') == std::string::npos) {
            reader.Error("expected a component path such as \"@:Type\" or \"@A/B:Type\"");
            continue;
        }
        std::string problem;
        const std::optional<ReferenceTarget> target =
            FieldReader::FindTarget({&included}, true, key, &problem);
        if (!target) {
            reader.Error(key + " " + problem);
            continue;
        }
        // Uses the including template's reader, not the one that built the included tree, so
        // errors in an override are reported against the file that wrote it.
        ReadComponentFields(*target->component, values, reader);
    }
}

}  // namespace sc
