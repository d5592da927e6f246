/*
 * Feeds one block of bytes to a reader chosen by name and aborts the process if the reader breaks
 * a promise. Read finds the function in the table, captures the log and calls it. The save,
 * camera, replay and preference readers put the bytes into a file in a temporary data folder and
 * load it through the game's own code, while the template and sound bank readers parse from
 * memory. The folder is made once per process and emptied for each new file, so one input's files
 * do not reach the next. Readers that need a running game build a new engine each time.
 */
#include "fuzz/readers.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "app/component_types.h"
#include "app/replay.h"
#include "camera/camera_save.h"
#include "core/game_events.h"
#include "platform/audio/sound_bank.h"
#include "platform/audio/synth.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/input/control_bindings_prefs.h"
#include "platform/physics/physics_world.h"
#include "save/game_data_json.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc::fuzz {
namespace {

namespace fs = std::filesystem;

// A broken promise of a reader: reported like a crash.
void Expect(bool held, const char* promise) {
    // Ends the process with abort instead of assert, so the check also holds in builds that define
    // NDEBUG. Code after a call may rely on the condition, as ReadSave does when it dereferences
    // `count`.
    if (held) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

// The data folder of this process, emptied before every input, and the shipped assets.
const fs::path& Folder() {
    // The initialiser of a local static runs once, on the first call, so the folder, the asset
    // root and the component types are set up before a reader uses them.
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "stuntcar-fuzz-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so from here on `pattern` holds the real
        // folder name; that is why it must be a writable string.
        if (!::mkdtemp(pattern.data())) std::abort();
        DataFolder::SetOverride(pattern);
        Resources::SetRoot(STUNTCAR_ASSETS);
        RegisterComponentTypes();
        // atexit takes a plain function pointer, so the lambda cannot capture `pattern` and asks
        // DataFolder for the path instead. The error code keeps a failed removal from throwing
        // during exit.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(DataFolder::Path(), ec);
        });
        return fs::path(pattern);
    }();
    return folder;
}

fs::path FreshFile(std::string_view name, std::string_view data) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = Folder() / name;
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so its
    // content is complete when the path is returned.
    std::ofstream(file, std::ios::binary) << data;  // no flush to the disk: nothing to keep
    return file;
}

// An engine of its own for each input, with the game's event assets and physics.
struct World {
    // The engine member is constructed before this body runs, so its events are ready to take the
    // declarations.
    World() {
        DeclareGameEvents(engine.events());
        PhysicsWorld::Current();
    }
    Engine engine;
};

// The save: loaded as at a start, brought into range, saved, and read back as written.
void ReadSave(std::string_view data) {
    // The file must be in place before the hub is instantiated: the record is examined right
    // afterwards, with no separate load call.
    const fs::path file = FreshFile("GameData.json", data);
    World world;
    HUB& hub = *Instantiate(*Template::Load("core/hub")).GetComponent<HUB>();
    // A reference, not a copy, so the comparisons after SaveData see the record as it stands then.
    const GameData& live = hub.database;
    const int* count = live.LevelCount.Find(live.SelectedEnvironment);
    Expect(count && *count > 0, "the selected environment has levels");
    const int level = live.GetLevelToLoad(live.SelectedEnvironment);
    // Levels count from 1: with 5 levels, 1 to 5 pass while 0 and 6 abort.
    Expect(level >= 1 && level <= *count, "the level to load is one of its levels");
    // Cars count from 0: with 3 entries, 0 to 2 pass. The size is cast to int so that the
    // comparison stays signed.
    Expect(live.currentlySelectedCarIndex >= 0 &&
               live.currentlySelectedCarIndex < static_cast<int>(live.iscarlocked.size()),
           "the car driven is one of the cars");
    SaveManager::SaveData("");
    // Starts from the defaults, so a field that Write left out would keep its default here and
    // show up in the text comparison whenever the live value differs.
    GameData back = hub.default_data;
    Expect(GameDataJson::Read(GameDataJson::Write(live), "GameData.json", back) ==
               GameDataJson::ReadResult::Whole,
           "the record written reads back whole");
    Expect(GameDataJson::Write(back) == GameDataJson::Write(live),
           "the record reads back as it was written");
}

void ReadCameraValues(std::string_view data) {
    // The name carries the environment and level that are asked for on the next line; if the two
    // disagree, the input is never read.
    FreshFile("Desert_Level_1_CameraValues.json", data);
    const std::string text = SaveManager::GetCameraTriggerValues(GameplayEnvironment::Desert, 1);
    bool whole = false;
    const std::optional<CameraSave> save = CameraSave::FromJson(text, "fuzz.json", &whole);
    // Refusing an input is a valid outcome. A partly read one is too: `whole` is not checked for
    // the first read, only for the text the game wrote itself.
    if (!save) return;
    bool again = false;
    const std::optional<CameraSave> back = CameraSave::FromJson(save->ToJson(), "fuzz.json", &again);
    Expect(back && again && back->ToJson() == save->ToJson(), "camera views read back as written");
}

void ReadReplay(std::string_view data) {
    const fs::path file = FreshFile("run.replay", data);
    std::string problem;
    const std::optional<Replay> replay = Replay::Load(file, "fuzz", problem);
    // Works both ways: a refusal without a reason aborts, and so does a replay that loads but
    // still reports a problem.
    Expect(replay.has_value() == problem.empty(), "a refused replay says why");
    if (!replay) return;
    std::string again;
    const std::optional<Replay> back = Replay::FromJson(replay->ToJson(), "fuzz", again);
    Expect(back && *back == *replay, "a replay reads back as written");
}

void ReadPrefs(std::string_view data) {
    FreshFile("prefs.json", data);
    // Makes the preferences come from the new file instead of values held from an earlier input.
    PlayerPrefs::Reload();
    PlayerPrefs::GetInt("quality");
    PlayerPrefs::GetString("name");
    // The stored key bindings: whatever they hold, one key or button drives one control.
    ControlBindingsPrefs::Load();
    // Looks each bound key up in reverse. If one key stood under two controls, ForKey could name
    // only one of them and the check would fail for the other.
    for (const DrivingControl control : ControlMap::kBindable) {
        for (const Key key : ControlMap::Binding(control).keys)
            Expect(ControlMap::ForKey(key) == control, "a key binds one control");
        for (const GamepadButton button : ControlMap::Binding(control).buttons)
            Expect(ControlMap::ForButton(button) == control, "a button binds one control");
    }
    PlayerPrefs::SetString("fuzz", "written");
    Expect(PlayerPrefs::Save(), "the preferences save");
    // Reading again after the save makes the last check test the file, not the value still in
    // memory.
    PlayerPrefs::Reload();
    Expect(PlayerPrefs::GetString("fuzz") == "written", "saved preferences read back");
}

// A template built, woken, run for a frame and destroyed.
void ReadTemplate(std::string_view data) {
    // Called only for its setup: the component types and asset root must be registered before a
    // template is parsed, though no file is written here.
    Folder();
    const std::unique_ptr<Template> parsed = Template::Parse("fuzz.json", data);
    if (!parsed) return;
    World world;
    Instantiate(*parsed);
    world.engine.Frame(1.0 / 60.0);
}

// A sound bank: every event it keeps renders to samples a speaker can play.
void ReadSoundBank(std::string_view data) {
    SoundBank bank;
    bank.AddBankText("fuzz.json", std::string(data));
    for (const std::string& path : bank.EventPaths()) {
        const SoundPatch& patch = bank.Find(path)->patch;
        // Checked before long sounds are skipped, so the limit covers them too: 61 s aborts, 30 s
        // passes without rendering, and 4 s is rendered and checked sample by sample.
        Expect(PatchSeconds(patch) <= 60, "a sound lasts at most a minute");
        if (PatchSeconds(patch) > 5) continue;  // long ones cost the fuzzer time and prove no more
        for (float s : RenderPatch(patch)) Expect(std::isfinite(s) && std::abs(s) <= 1, "samples in -1..1");
    }
}

const std::map<std::string, std::function<void(std::string_view)>, std::less<>>& Table() {
    // The transparent std::less<> lets Read search with a string_view without building a string. A
    // reader added here also appears in Readers().
    static const std::map<std::string, std::function<void(std::string_view)>, std::less<>> table = {
        {"save", ReadSave},     {"camera_values", ReadCameraValues}, {"replay", ReadReplay},
        {"prefs", ReadPrefs},   {"template", ReadTemplate},      {"sound_bank", ReadSoundBank},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& Readers() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        // Taken from the table in its sorted order, so the list and the lookup cannot drift apart.
        for (const auto& [name, read] : Table()) list.push_back(name);
        return list;
    }();
    return names;
}

void Read(std::string_view reader, std::string_view data) {
    const auto found = Table().find(reader);
    // An unknown name aborts here, before the end iterator could be dereferenced below.
    Expect(found != Table().end(), "the reader exists");
    // Lasts until the function returns. Broken promises still show, because Expect writes to
    // stderr directly.
    const Log::Capture quiet;  // the readers' own lines, dropped with each input
    found->second(data);
}

}  // namespace sc::fuzz
