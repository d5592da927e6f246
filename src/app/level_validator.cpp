/*
 * Builds level files in an engine of its own, reports their faults and counts what they hold. The
 * levels come from the game manager in the gameplay scene and, for a full check, also from the
 * other files under levels/. Validator takes each level in turn: it parses the file, instantiates
 * it, runs one frame, inspects the objects and destroys them, and the log captured on the way
 * yields faults too. The checks of a built level go on after a fault, so one pass can report
 * several. The resource root has to be set first, as RunLevelValidation does.
 */
#include "app/level_validator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>

#include "app/command_line.h"
#include "app/component_types.h"
#include "app/run_summary.h"
#include "core/checkpoint.h"
#include "core/game_events.h"
#include "hazards/hazard_parts.h"
#include "level/coins_spawner.h"
#include "level/level_items_container.h"
#include "level/props_breakable.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/draw_instance.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/rigidbody.h"

namespace sc {
namespace {

// The level components of the hazards, counted by name in the summary.
const std::set<std::string> kHazardComponents = {"Hammer",  "DynamicPlatform", "MagnetController",
                                                 "Spikes",  "Blast",           "DestroyThings",
                                                 "Immortifier"};

// A level to check and where it was found. listedIn stays None for a file that no environment
// lists, which turns off the checks meant for one environment, even if its folder has that
// environment's name.
struct ListedLevel {
    std::string environment;
    int number = 0;
    std::string file;
    GameplayEnvironment listedIn = GameplayEnvironment::None;
};

// Brings a scene reference to the form of a file path below the resource root: "template:levels/a"
// becomes "levels/a.json", and "levels/a.json" stays as it is. OtherLevels compares these strings
// with the paths it finds on disk, so both must be spelled alike.
std::string JsonFile(std::string path) {
    if (path.rfind("template:", 0) == 0) path.erase(0, 9);
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) path += ".json";
    return path;
}

// The common form of a fault, "file: path: message". Check drops repeats by comparing the whole
// text, so the same message at two paths stays as two faults.
std::string Fault(const std::string& file, const std::string& path, const std::string& message) {
    return file + ": " + path + ": " + message;
}

// The fault of a file that is not JSON, with the line and column of the error; empty for JSON.
std::string SyntaxFault(const std::string& file, const std::string& text) {
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        return {};
    } catch (const nlohmann::json::parse_error& e) {
        const size_t end = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        int line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return Fault(file, "/", Format("JSON syntax error at line {0}, column {1}", line, column));
    }
}

// The first object of the scene tree with a component of `type`, or null.
const nlohmann::json* FindComponent(const nlohmann::json& node, std::string_view type) {
    // The search goes depth first, with a node's own components before its children. The result
    // points into the given tree and is valid only as long as that tree lives.
    if (!node.is_object()) return nullptr;
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (const nlohmann::json& c : *components)
            if (c.is_object() && c.value("type", "") == type) return &c;
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            if (const nlohmann::json* found = FindComponent(child, type)) return found;
    return nullptr;
}

// The levels the gameplay scene's game manager lists, environment by environment.
std::vector<ListedLevel> SceneLevels(std::vector<std::string>& faults) {
    // A scene that cannot be used adds one fault and gives an empty list, so the caller can still
    // go on to the files on disk.
    const std::string scene = "scenes/gameplay.json";
    std::vector<ListedLevel> levels;
    const std::optional<std::string> text = Resources::LoadText(scene);
    if (!text) {
        faults.push_back(Fault(scene, "/", "cannot be read"));
        return levels;
    }
    if (std::string fault = SyntaxFault(scene, *text); !fault.empty()) {
        faults.push_back(fault);
        return levels;
    }
    const nlohmann::json file = nlohmann::json::parse(*text);
    const nlohmann::json* manager = FindComponent(file, "GameManager");
    const nlohmann::json::json_pointer list("/EnvironmentItems/LevelPrefabs");
    // This points into file, which therefore has to outlive it; the same holds for keys and values
    // below.
    const nlohmann::json* prefabs = manager && manager->contains(list) ? &manager->at(list) : nullptr;
    // The lists are tested before the [] below, because on a const json that operator requires the
    // key to exist. A missing list comes back from value() as null and fails is_array().
    if (!prefabs || !prefabs->is_object() || !prefabs->value("_keys", nlohmann::json()).is_array() ||
        !prefabs->value("_values", nlohmann::json()).is_array()) {
        faults.push_back(Fault(scene, "/", "the game manager lists no levels (EnvironmentItems.LevelPrefabs)"));
        return levels;
    }
    const nlohmann::json& keys = (*prefabs)["_keys"];
    const nlohmann::json& values = (*prefabs)["_values"];
    // The two arrays run in parallel, an environment key beside its levels, and the loop ends with
    // the shorter one.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        std::optional<GameplayEnvironment> environment;
        // A key may be the enum's number or its name; other kinds of key leave environment empty,
        // and the entry is skipped without a fault.
        if (keys[i].is_number_integer()) environment = static_cast<GameplayEnvironment>(keys[i].get<int>());
        else if (keys[i].is_string()) environment = ParseEnum<GameplayEnvironment>(keys[i].get<std::string>());
        const nlohmann::json items = values[i].is_object() ? values[i].value("ObjectItem", nlohmann::json()) : nlohmann::json();
        if (!environment || !items.is_array()) continue;
        // The number comes from the position in the array, so an entry that is not a string still
        // uses up its number: with a null in the second place, the third entry remains level 3.
        for (size_t n = 0; n < items.size(); ++n)
            if (items[n].is_string())
                levels.push_back({std::string(EnumName(*environment)), int(n) + 1,
                                  JsonFile(items[n].get<std::string>()), *environment});
    }
    return levels;
}

// Level files under levels/ that no environment lists (test and work-in-progress levels),
// numbered in file order within their folder.
std::vector<ListedLevel> OtherLevels(const std::vector<ListedLevel>& listed) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    const fs::path root = Resources::Root();
    // With the error code the iterator reports a failure instead of throwing, so a missing levels
    // folder ends the loop at once and gives no levels.
    for (fs::recursive_directory_iterator it(root / "levels", error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root).generic_string());
    // The order in which a directory is read is unspecified. Sorting makes the numbers given below
    // the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<ListedLevel> others;
    std::map<std::string, int> numbers;
    for (const std::string& file : files) {
        if (std::any_of(listed.begin(), listed.end(), [&](const ListedLevel& l) { return l.file == file; }))
            continue;
        // Only the last folder name counts: levels/test/a.json and levels/test/b.json become test
        // 1 and test 2, and another folder called test elsewhere would continue with 3.
        const std::string folder = fs::path(file).parent_path().filename().string();
        others.push_back({folder, ++numbers[folder], file, GameplayEnvironment::None});
    }
    return others;
}

// The object path "@A/B" of an object below the level root.
std::string ObjectPath(const Transform& object, const Transform& root) {
    // Names are put in front while climbing, so a Wheel under Ramp gives "/Ramp/Wheel" and then
    // "@Ramp/Wheel". The root itself gives just "@".
    std::string path;
    for (const Transform* t = &object; t && t != &root; t = t->parent())
        path = "/" + t->gameObject().name() + path;
    return "@" + (path.empty() ? std::string() : path.substr(1));
}

// Turns the log lines of one level's build into faults. In the first frame's lines (`fromStart`
// on), only what the data names counts: the level's own components may miss the gameplay scene
// around them there (the game manager, the HUD), which the validator does not build.
void CollectLogFaults(const Log::Capture& capture, size_t fromStart, const std::string& file,
                      std::vector<std::string>& faults) {
    static const std::string kTemplate = "Template ";
    static const std::string kNotJson = ": not valid JSON at byte ";
    // The full list gives the order and the index to compare with fromStart; the two filtered
    // lists tell which texts were warnings or errors. They are matched by text, so an equal line
    // logged at a lower level counts as well.
    const std::vector<std::string> lines = capture.lines();
    std::vector<std::string> serious;
    for (Log::Level level : {Log::Level::Warning, Log::Level::Error})
        for (const std::string& line : capture.lines(level)) serious.push_back(line);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (std::find(serious.begin(), serious.end(), line) == serious.end()) continue;
        const bool data = line.rfind("Template", 0) == 0 || line.rfind("Animat", 0) == 0 ||
                          line.rfind("Resources", 0) == 0;
        // With fromStart at 4, a warning at index 3 counts whatever its source, while one at index
        // 6 needs one of the three data prefixes. If the build failed, fromStart is SIZE_MAX and
        // no line is dropped here.
        if (i >= fromStart && !data) continue;
        // The branches go from the special to the general. "Template: " with the colon is tried
        // first, then the syntax errors, and then what else begins with "Template "; the last
        // branch takes the rest.
        if (line.rfind("Template: ", 0) == 0) {
            faults.push_back(Fault(file, "/", line.substr(10)));
        } else if (line.rfind(kTemplate, 0) == 0 && line.find(kNotJson) != std::string::npos) {
            // The file's name stands between the prefix and the marker. It may be another template
            // that the level uses, so that file is read again and the fault names it, with a line
            // and column in place of the byte.
            const std::string broken = line.substr(kTemplate.size(), line.find(kNotJson) - kTemplate.size());
            const std::optional<std::string> text = Resources::LoadText(broken);
            faults.push_back(text ? SyntaxFault(broken, *text) : Fault(broken, "/", "cannot be read"));
        } else if (line.rfind(kTemplate, 0) == 0) {
            // The rest of the line is taken as the whole fault, with no file put in front.
            faults.push_back(line.substr(kTemplate.size()));
        } else {
            faults.push_back(Fault(file, "/", line));
        }
    }
}

// Checks levels one after another in a single engine. Each built level is destroyed before its
// Check returns, so that the next one is not inspected among its objects.
class Validator {
public:
    // One fixed step at fifty steps a second.
    static constexpr float kOneStep = 0.02f;  // seconds
    // Members are constructed before this body runs, so the engine's event registry is there to
    // declare the events in. All of this precedes the first Check, which instantiates components
    // and runs a frame.
    Validator() {
        RegisterComponentTypes();
        DeclareGameEvents(engine_.events());
        PhysicsWorld::Current();
    }

    void Check(const ListedLevel& level, LevelValidation& out) {
        LevelContents contents;
        contents.environment = level.environment;
        contents.number = level.number;
        contents.file = level.file;
        std::vector<std::string> faults;
        {
            // The capture starts before Build, so that messages from loading are caught, and ends
            // with this block, so that each level has its own lines.
            Log::Capture capture;
            size_t fromStart = SIZE_MAX;
            if (GameObject* root = Build(level.file, faults)) {
                // This has to be read between Build and Frame: it is the index of the first line
                // logged after the build.
                fromStart = capture.lines().size();
                engine_.Frame(kOneStep);  // Start runs: animators find what their clips move
                CheckContents(level, *root, contents, faults);
                // Destroyed while the capture still runs, so lines logged by the destruction are
                // filtered like those of the first frame.
                engine_.DestroyImmediate(*root);
            }
            CollectLogFaults(capture, fromStart, level.file, faults);
        }
        // The log's faults come first in the file's own order; then what the built level lacks.
        for (std::string& fault : faults)
            if (std::find(out.faults.begin(), out.faults.end(), fault) == out.faults.end())
                out.faults.push_back(std::move(fault));
        // A level that could not be built is still added, so it counts among the levels, with its
        // name and file but nothing measured.
        out.levels.push_back(std::move(contents));
    }

private:
    // Returns the root of the built level, or null. The text is parsed here first because
    // SyntaxFault can give a line and column. If Template::Load then returns null, no fault is
    // added here, and the report depends on what was logged.
    GameObject* Build(const std::string& file, std::vector<std::string>& faults) {
        const std::optional<std::string> text = Resources::LoadText(file);
        if (!text) {
            faults.push_back(Fault(file, "/", "cannot be read"));
            return nullptr;
        }
        if (std::string fault = SyntaxFault(file, *text); !fault.empty()) {
            faults.push_back(fault);
            return nullptr;
        }
        const Template* level = Template::Load(file);
        return level ? &Instantiate(*level) : nullptr;
    }

    void CheckContents(const ListedLevel& level, GameObject& root, LevelContents& contents,
                       std::vector<std::string>& faults) {
        const std::string& file = level.file;
        const LevelItemsContainer* container = root.GetComponent<LevelItemsContainer>();
        // Without a container the tests for the start and finish are skipped, so its absence gives
        // one fault and not three.
        if (!container) faults.push_back(Fault(file, "/", "no LevelItemsContainer on the root"));
        const Transform* start = container ? container->start_pos.get() : nullptr;
        const Transform* finish = container ? container->final_pos.get() : nullptr;
        if (container && !start) faults.push_back(Fault(file, "@", "no start point (start_pos)"));
        if (container && !finish) faults.push_back(Fault(file, "@", "no finish point (final_pos)"));
        // The zeros only fill in for missing points; the comparisons below run only when both
        // points exist.
        const float startZ = start ? start->position().z : 0;
        const float finishZ = finish ? finish->position().z : 0;
        if (start && finish) {
            // The length is measured along z alone: a start at 5 and a finish at 305 give 300. It
            // is stored before the order is tested, so a finish behind the start shows up as a
            // negative length.
            contents.length = finishZ - startZ;
            if (finishZ <= startZ)
                faults.push_back(Fault(file, ObjectPath(*finish, root.transform()),
                                       Format("the finish (z = {0}) is not ahead of the start (z = {1}) along +z",
                                              finishZ, startZ)));
        }
        // Desert level 2 opens with the car hanging from the level's second object.
        if (level.listedIn == GameplayEnvironment::Desert && level.number == 2) {
            // The count is tested first because GetChild(1) needs two children; a level with fewer
            // gets the same fault as one whose second child has no Rigidbody.
            const Transform* second = root.transform().childCount() > 1 ? root.transform().GetChild(1) : nullptr;
            if (!second || !second->gameObject().GetComponent<Rigidbody>())
                faults.push_back(Fault(file, "/children/1",
                                       "the second child has no Rigidbody, and the level's intro joins the car to it"));
        }

        const bool beach = level.listedIn == GameplayEnvironment::Beach;
        // Kinds already reported: ten props of one kind without a template give a single fault, at
        // the path of the first.
        std::set<PropType> missing;
        for (props_breakable* prop : root.GetComponentsInChildren<props_breakable>(true)) {
            const PropType kind = prop->_PropType;
            ++contents.props[std::string(EnumName(kind))];
            // A kind without an entry and an entry with an empty reference are both treated as
            // missing. The insert comes last in the condition below, so a kind is marked only when
            // it is about to be reported.
            const TemplateRef* source = container ? container->BreakableObjects.Find(kind) : nullptr;
            if (container && !props_breakable::StaysAfterReaction(kind, beach) && !(source && *source) &&
                missing.insert(kind).second)
                faults.push_back(Fault(file, ObjectPath(prop->transform(), root.transform()),
                                       Format("a {0} is re-created after a respawn, but BreakableObjects has no template for {0}",
                                              kind)));
        }
        for (CoinsSpawner* spawner : root.GetComponentsInChildren<CoinsSpawner>(true)) {
            const auto templates = std::count_if(spawner->coinsModel.begin(), spawner->coinsModel.end(),
                                                 [](const TemplateRef& t) { return bool(t); });
            // The total grows by the number of slots, filled or empty. The test wants three slots,
            // all filled: two templates and an empty slot fail, and so do four slots with three
            // templates.
            contents.coins += int(spawner->coinsModel.size());
            if (templates != 3 || spawner->coinsModel.size() != 3)
                faults.push_back(Fault(file, ObjectPath(spawner->transform(), root.transform()),
                                       Format("a coin spawner needs exactly three coin templates, it has {0}",
                                              int(templates))));
        }
        for (Checkpoint* checkpoint : root.GetComponentsInChildren<Checkpoint>(true)) {
            ++contents.checkpoints;
            const float z = checkpoint->transform().position().z;
            // Both ends belong to the track: from 5 to 305, a checkpoint at 305 passes and one at
            // 306 does not. Without a start or a finish, checkpoints are counted but not placed.
            // If the finish lies behind the start, every checkpoint is reported.
            if (start && finish && (z < startZ || z > finishZ))
                faults.push_back(Fault(file, ObjectPath(checkpoint->transform(), root.transform()),
                                       Format("the checkpoint at z = {0} is outside the track from z = {1} to z = {2}",
                                              z, startZ, finishZ)));
        }
        for (Animator* animator : root.GetComponentsInChildren<Animator>(true))
            if (!animator->controller)
                faults.push_back(Fault(file, ObjectPath(animator->transform(), root.transform()),
                                       "an Animator without a controller plays nothing"));
        for (const MissingHazardPart& part : FindMissingHazardParts(root))
            faults.push_back(Fault(file, ObjectPath(*part.where, root.transform()), part.message));
        CountHazards(root, contents);
        CountWeight(root, contents);
    }

    // What the level costs to draw and to step: the benchmarks pick the heaviest level by it.
    static void CountWeight(GameObject& root, LevelContents& contents) {
        // One renderer can append several draw instances, so the size of this list, and not the
        // number of renderers, is the count of shapes. Disabled renderers add nothing, and a
        // disabled collider adds 0 below.
        std::vector<DrawInstance> shapes;
        for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>())
            if (renderer->enabled()) AppendDrawInstances(*renderer, shapes);
        contents.shapes = static_cast<int>(shapes.size());
        for (Collider* collider : root.GetComponentsInChildren<Collider>())
            contents.colliders += collider->enabled();
    }

    static void CountHazards(const GameObject& object, LevelContents& contents) {
        // Matching goes by the registered type name, and components without a type are passed
        // over. An object with two of the listed components adds to both counts.
        for (const auto& component : object.components())
            if (const ComponentType* type = component->type(); type && kHazardComponents.contains(type->name))
                ++contents.hazards[type->name];
        for (const Transform* child : object.transform().children()) CountHazards(child->gameObject(), contents);
    }

    // Shared by the Check calls, so it lives as long as the validator and has to outlast the
    // levels built in it.
    Engine engine_;
};

}  // namespace

nlohmann::ordered_json LevelValidation::Summary() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelContents& level : levels) {
        // Both start as objects, so a level without props or hazards shows {} and not null.
        nlohmann::ordered_json props = nlohmann::ordered_json::object(), hazards = nlohmann::ordered_json::object();
        for (const auto& [name, count] : level.props) props[name] = count;
        for (const auto& [name, count] : level.hazards) hazards[name] = count;
        list.push_back({{"environment", level.environment}, {"number", level.number}, {"file", level.file},
                        {"length", level.length}, {"coins", level.coins},
                        {"checkpoints", level.checkpoints}, {"props", props}, {"hazards", hazards},
                        {"shapes", level.shapes}, {"colliders", level.colliders}});
    }
    // A braced list whose items are all pairs beginning with a string becomes a JSON object, here
    // with the keys "levels" and "faults".
    return {{"levels", list}, {"faults", faults}};
}

LevelValidation ValidateAllLevels() {
    LevelValidation out;
    std::vector<ListedLevel> levels = SceneLevels(out.faults);
    // The listed levels must be known first, since they are what is left out here. If the scene
    // cannot be read, that list is empty and the level files on disk are checked as unlisted ones.
    const std::vector<ListedLevel> others = OtherLevels(levels);
    levels.insert(levels.end(), others.begin(), others.end());
    Validator validator;
    for (const ListedLevel& level : levels) validator.Check(level, out);
    return out;
}

// Looks only among the levels the scene lists. A number that is not there gives an empty result
// without a fault of its own, so a caller has to look at levels to tell it from a level without
// faults. The engine is set up only once a match is found.
LevelValidation ValidateLevel(GameplayEnvironment environment, int number) {
    LevelValidation out;
    for (const ListedLevel& level : SceneLevels(out.faults))
        if (level.listedIn == environment && level.number == number) {
            Validator validator;
            validator.Check(level, out);
        }
    return out;
}

int RunLevelValidation(const CommandLine& options) {
    // This comes before the validation because the scene, the templates and the search of the
    // levels folder all depend on the root.
    Resources::SetRoot(options.assetsDir.empty() ? STUNTCAR_ASSETS_DIR : options.assetsDir);
    const LevelValidation result = ValidateAllLevels();
    // The faults go to standard output, unless the summary takes it.
    std::FILE* out = options.summary == "-" ? stderr : stdout;
    for (const std::string& fault : result.faults) std::fprintf(out, "%s\n", fault.c_str());
    std::fprintf(out, "%d levels, %d faults\n", int(result.levels.size()), int(result.faults.size()));
    // A summary that cannot be written makes the result 1 even without faults; 0 needs an empty
    // fault list and, where a summary is asked for, a successful write.
    if (!options.summary.empty() && !WriteRunSummary(result.Summary(), options.summary)) return 1;
    return result.faults.empty() ? 0 : 1;
}

}  // namespace sc
