#include "platform/engine/template.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/template_builder.h"

namespace sc {
namespace {

// "vehicles/car" and "vehicles/car.json" both name the file "vehicles/car.json".
std::string FileOf(std::string_view path) {
    std::string file(path);
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    return file;
}

// Every template read, by its full path, kept for the whole game; a file that failed stays null.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> cache;
    return cache;
}

class TemplateRefCodec final : public FieldCodec {
public:
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        auto* ref = static_cast<TemplateRef*>(value);
        if (json.is_null()) {
            *ref = TemplateRef();
            return;
        }
        const std::optional<std::string> path =
            reader.Prefixed(json, "template:", "a template such as \"template:props/barrel\"");
        if (!path) return;
        std::string problem;
        if (const Template* target = Template::Find(*path, &problem))
            *ref = TemplateRef(target);
        else if (!problem.empty())
            reader.Error(problem);
    }
    void Release(void* value) const override { *static_cast<TemplateRef*>(value) = TemplateRef(); }
};

// Builds inside a construction scope, so that the tree wakes as one once it is complete and
// placed.
GameObject& Build(const Template& source, Transform* parent, const Vec3* position,
                  const Quat* rotation) {
    Engine::ConstructionScope scope(Engine::Current());
    TemplateBuilder builder;
    GameObject& root = builder.BuildObject(source, parent);
    if (position) root.transform().SetPositionAndRotation(*position, *rotation);
    return root;
}

}  // namespace

Template::Template(std::string file, std::unique_ptr<nlohmann::json> root)
    : file_(std::move(file)), root_(std::move(root)) {}

Template::~Template() = default;

std::unique_ptr<Template> Template::Parse(std::string file, std::string_view text) {
    auto root = std::make_unique<nlohmann::json>();
    try {
        *root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("Template {0}: not valid JSON at byte {1}", file, e.byte);
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e400) and the like: as unreadable as a syntax error.
        Log::Error("Template {0}: not readable JSON: {1}", file, e.what());
        return nullptr;
    }
    if (!root->is_object()) {
        Log::Error("Template {0}: /: expected an object", file);
        return nullptr;
    }
    return std::unique_ptr<Template>(new Template(std::move(file), std::move(root)));
}

const Template* Template::Find(std::string_view path, std::string* problem) {
    const std::string file = FileOf(path);
    const std::string key = (Resources::Root() / file).string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (!it->second) *problem = "template " + file + " could not be read";
        return it->second.get();
    }
    if (!FileExists(Resources::Root() / file)) {
        *problem = "no template file " + file;
        return nullptr;
    }
    // A file that cannot be read or parsed has had its own line; it is not retried.
    const std::optional<std::string> text = Resources::LoadText(file);
    return cache.emplace(key, text ? Parse(file, *text) : nullptr).first->second.get();
}

const Template* Template::Load(std::string_view path) {
    std::string problem;
    const Template* found = Find(path, &problem);
    if (!problem.empty()) Log::Error("Template: {0}", problem);
    return found;
}

const FieldCodec& CodecFor(FieldTag<TemplateRef>) {
    static const TemplateRefCodec codec;
    return codec;
}

GameObject& Instantiate(const Template& source, Transform* parent) {
    return Build(source, parent, nullptr, nullptr);
}

GameObject& Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent) {
    return Build(source, parent, &position, &rotation);
}

GameObject* Instantiate(const TemplateRef& source, Vec3 position, Quat rotation, Transform* parent) {
    if (!source) {
        Log::Error("Instantiate: the template field names no template");
        return nullptr;
    }
    return &Instantiate(*source.get(), position, rotation, parent);
}

}  // namespace sc
