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

// A template read, and whether Load or Find handed it out (which keeps it for the whole game).
struct CacheEntry {
    std::shared_ptr<const Template> source;  // null for a file that failed: it is not retried
    bool kept = false;
};

// Every template read, by its full path.
std::map<std::string, CacheEntry, std::less<>>& Cache() {
    static std::map<std::string, CacheEntry, std::less<>> cache;
    return cache;
}

// The cache entry of the template at path, read and parsed when not cached; null with the
// reason in `problem` when there is no such file.
CacheEntry* Lookup(std::string_view path, std::string* problem) {
    const std::string file = FileOf(path);
    const std::string key = (Resources::Root() / file).string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (!it->second.source) *problem = "template " + file + " could not be read";
        return &it->second;
    }
    if (!FileExists(Resources::Root() / file)) {
        *problem = "no template file " + file;
        return nullptr;
    }
    // A file that cannot be read or parsed has had its own line.
    const std::optional<std::string> text = Resources::LoadText(file);
    CacheEntry entry;
    if (text) entry.source = Template::Parse(file, *text);
    return &cache.emplace(key, std::move(entry)).first->second;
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
        // Only the file's presence is checked here; it is parsed when first built.
        const std::string file = FileOf(*path);
        if (FileExists(Resources::Root() / file))
            *ref = TemplateRef(file);
        else
            reader.Error("no template file " + file);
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
    CacheEntry* entry = Lookup(path, problem);
    if (!entry) return nullptr;
    entry->kept = true;
    return entry->source.get();
}

std::shared_ptr<const Template> Template::Share(std::string_view path, std::string* problem) {
    CacheEntry* entry = Lookup(path, problem);
    return entry ? entry->source : nullptr;
}

void Template::ReleaseUnused() {
    std::erase_if(Cache(), [](const auto& item) {
        const CacheEntry& entry = item.second;
        return entry.source && !entry.kept && entry.source.use_count() == 1;
    });
}

const Template* Template::Load(std::string_view path) {
    std::string problem;
    const Template* found = Find(path, &problem);
    if (!problem.empty()) Log::Error("Template: {0}", problem);
    return found;
}

const Template* TemplateRef::get() const {
    if (!resolved_ && !path_.empty()) {
        resolved_ = true;
        std::string problem;
        held_ = Template::Share(path_, &problem);
        if (!problem.empty()) Log::Error("Template: {0}", problem);
        target_ = held_.get();
    }
    return target_;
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
