#pragma once
// Templates: JSON documents of object trees under assets/ (levels, vehicles, props, UI layouts,
// scenes), and the instantiation that builds live objects from them.
//
//   { "name": "Car", "tag": "Player", "layer": "Car", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "CarController", "enabled": true, "rot_speed": 3.5,
//                       "fr": "@Wheels/FR:Wheel", "com": "@COM",
//                       "OnCutSceneStartedEvent": "event:OnCutSceneStarted" } ],
//     "children": [ { "name": "COM", "position": [0, -0.4, 0] },
//                   { "name": "Wheels", "children": [
//                       { "template": "vehicles/parts/wheel", "name": "FR",
//                         "fields": { "@:Wheel": { "radius": 0.45 } } } ] } ] }
//
// Rotations are Euler degrees; a layer is a name of Layers or 0..31. A component is its "type"
// (registered name), "enabled" and its fields by name. Object paths: "@" the template's root,
// "@A/B" a descendant by child names, "@A/B:Type" a component on it; in a scene "@A" is the root
// object A. "template:path", "event:Name" and "asset:path" name a template, an event asset and an
// asset. A child with "template" includes that template: its own keys then override the included
// root's, "fields" sets fields of components inside it (paths from the included root, reference
// values from the including template), and its "components" and "children" are added. A scene
// file is { "name": ..., "children": [...] }: its children are the scene's root objects.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/math.h"

namespace sc {

class GameObject;
class Transform;

/// A parsed template file. Problems in its content are logged, one line per place in the file,
/// the first time an instantiation meets them.
///
/// Files are parsed when first built, not when a field names them. A template reached only
/// through template fields, inclusions and scene loads is released when the scene that used it
/// is unloaded and nothing holds it any more; one returned by Load or Find is kept for the game.
class Template {
public:
    /// Parses template text; null with one log line when it is not a JSON object.
    /// `file` names it in log lines ("vehicles/car.json").
    static std::unique_ptr<Template> Parse(std::string file, std::string_view text);
    /// The template at `path` under the assets folder ("vehicles/car" or "vehicles/car.json"),
    /// parsed once and kept for the whole game; null with a log line when missing or not a JSON
    /// object. Read through Resources::LoadText.
    static const Template* Load(std::string_view path);
    /// As Load, leaving the log line to the caller: on failure `problem` says why, or stays empty
    /// when the failure has been logged already (a file that is not JSON logs its own line once).
    static const Template* Find(std::string_view path, std::string* problem);
    /// As Find, kept only while the caller (or another holder) keeps the pointer.
    static std::shared_ptr<const Template> Share(std::string_view path, std::string* problem);
    /// Drops every template that only the cache holds and no Load or Find has kept; the engine
    /// calls it at the end of a frame that unloaded a scene.
    static void ReleaseUnused();

    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    /// The file, as log lines name it.
    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return *root_; }

    /// True the first time a problem at this JSON path is reported, false after.
    bool FirstReport(const std::string& path) const { return reported_.insert(path).second; }

private:
    Template(std::string file, std::unique_ptr<nlohmann::json> root);

    std::string file_;
    std::unique_ptr<nlohmann::json> root_;
    mutable std::set<std::string> reported_;
};

/// A template field naming another template to instantiate later: "template:path". The file is
/// parsed the first time the template is asked for, and held as long as the field.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const Template* target) : target_(target), resolved_(true) {}
    /// The template at `path` (as Template::Load names it), read when first asked for.
    explicit TemplateRef(std::string path) : path_(std::move(path)) {}

    /// The template, or null when none was named or its file cannot be read or parsed.
    const Template* get() const;
    explicit operator bool() const { return get() != nullptr; }

private:
    std::string path_;
    mutable std::shared_ptr<const Template> held_;
    mutable const Template* target_ = nullptr;
    mutable bool resolved_ = false;
};

/// Builds the template's object tree under `parent` (null: as a root of the active scene), with
/// the root's pose from the template: every object and component first, with every field set,
/// then the references, then Awake and OnEnable top-down for the active ones (Start before their
/// first update). Problems are logged and skipped; the rest of the tree is built.
GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
/// As above with the root placed at a world position and rotation.
GameObject& Instantiate(const Template& source, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
/// As above for a template field; null, with a log line, when it names no template.
GameObject* Instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);

}  // namespace sc
