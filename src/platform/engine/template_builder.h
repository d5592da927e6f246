#pragma once
// Builds live objects from a template's JSON, node by node; used by Instantiate and the scene
// manager. Callers hold an Engine::ConstructionScope around the build so that nothing wakes
// before the whole tree exists with its fields and references set.

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sc {

class Component;
class FieldReader;
class GameObject;
class Template;
class Transform;

class TemplateBuilder {
public:
    /// Builds the tree of `source` under `parent` and binds its references.
    GameObject& BuildObject(const Template& source, Transform* parent);
    /// Builds the children of a scene template's root as root objects and binds references.
    std::vector<GameObject*> BuildScene(const Template& source);

    /// Deepest nesting of objects and template inclusions followed.
    static constexpr int kMaxDepth = 64;
    /// Most components one object of a template may ask for; a car has about fifteen.
    static constexpr size_t kMaxComponents = 256;
    /// Most objects one build makes, inclusions counted; a level has a few thousand.
    static constexpr int kMaxObjects = 20000;

private:
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, FieldReader& reader,
                          std::string_view defaultName);
    GameObject* BuildInclusion(const nlohmann::json& node, Transform* parent, FieldReader& reader);
    void ApplyObjectKeys(GameObject& object, const nlohmann::json& node, FieldReader& reader);
    void AddComponents(GameObject& object, const nlohmann::json& list, FieldReader& reader);
    void ReadComponentFields(Component& component, const nlohmann::json& values, FieldReader& reader);
    void AddChildren(GameObject& object, const nlohmann::json& list, FieldReader& reader);
    void ApplyFieldOverrides(GameObject& included, const nlohmann::json& overrides,
                             FieldReader& reader);

    std::vector<const Template*> building_;  // templates being built, outermost first
    int depth_ = 0;
    int objects_ = 0;  // objects built so far
};

}  // namespace sc
