/*
 * Brings up the shared services and the engine in the constructor, advances them frame by frame,
 * and takes them down in the destructor. The constructor's order matters: the data folder is
 * chosen before the log opens in it, the asset root before the build list is read, and the events
 * are declared before the ghost keeper looks one up. One build list serves both the scene manager
 * and SceneIndex, so an index found here means the same scene there.
 */
#include "app/game_setup.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/component_types.h"
#include "app/ghost_keeper.h"
#include "app/service_setup.h"
#include "core/game_events.h"
#include "menus/settings_panel.h"
#include "platform/audio/audio_system.h"
#include "platform/device/media_volume.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/control_bindings_prefs.h"
#include "platform/input/screen.h"
#include "platform/physics/body_state_hash.h"
#include "platform/physics/physics_world.h"

namespace sc {
namespace {

// The scenes of the game in build order, from "scenes/build_list.json": [{name, template}, ...].
std::vector<SceneEntry> ReadBuildList() {
    std::vector<SceneEntry> scenes;
    const auto text = Resources::LoadText("scenes/build_list.json");
    if (!text) return scenes;
    // Passing false turns a syntax error into a discarded value instead of an exception; that
    // value is not an array, so the check below reports it too.
    const auto list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        Log::Error("Scenes: scenes/build_list.json is not a list of scenes");
        return scenes;
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string() ||
            !entry.value("template", nlohmann::json()).is_string()) {
            Log::Error("Scenes: scenes/build_list.json: entry {0} needs a name and a template",
                       scenes.size());
            // A skipped entry takes up no build index, so the scenes after it move down by one.
            continue;
        }
        scenes.push_back({entry["name"].get<std::string>(), entry["template"].get<std::string>()});
    }
    return scenes;
}

// A file when one is named, the sound device in a window, else nothing.
std::unique_ptr<AudioOutput> AudioOutputFor(const CommandLine& options, bool inWindow) {
    // A named file wins even in a window; a headless run without one gets a null output.
    if (!options.audioOut.empty()) return OpenWavFileOutput(options.audioOut);
    return inWindow ? OpenSdlAudioOutputInBackground() : nullptr;
}

nlohmann::ordered_json SoundsPlayed() {
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    // Times are rounded to the millisecond, so 1.23456 is written as 1.235.
    for (const SoundRecord& sound : AudioSystem::Current().played())
        sounds.push_back({{"t", std::round(sound.seconds * 1000) / 1000},
                          {"path", sound.path},
                          {"kind", sound.oneShot ? "one-shot" : "start"}});
    return sounds;
}

// The keeper of each level's best run and its ghost, on an object kept across scene loads.
void CreateGhostKeeper(Engine& engine) {
    GameObject& holder = engine.CreateObject("GhostKeeper", nullptr);
    engine.DontDestroyOnLoad(holder);
    GhostKeeper& keeper = holder.AddComponent<GhostKeeper>();
    // Without the declared event the keeper still exists but listens to nothing.
    if (auto* event = engine.events().Get<OnGameStateChanged>("OnGameStateChanged"))
        keeper.Listen(*event);
}

}  // namespace

GameSetup::GameSetup(const CommandLine& options, bool inWindow) : options_(options) {
    // Has to precede the log, whose path is asked of DataFolder on the next line.
    if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
    Log::OpenFile(DataFolder::File("stuntcar.log"));
    Resources::SetRoot(options.assetsDir.empty() ? STUNTCAR_ASSETS_DIR : options.assetsDir);
    Random::InitState(options.seed);
    Application::quitRequested = false;
    if (options.quality) QualitySettings::SetQualityLevel(*options.quality);
    QualitySettings::chosenByPlayer = options.quality.has_value();
    SettingsPanel::ApplyStored();
    ControlBindingsPrefs::Load();
    Screen::SetSize(options.width, options.height);
    // With no volume on the command line the level is 100 out of 100.
    MediaVolume::Set(options.mediaVolume.value_or(100), 100);
    AudioSystem::Install(AudioOutputFor(options, inWindow));

    InstallServices(options);
    engine_ = std::make_unique<Engine>();
    RegisterComponentTypes();
    DeclareGameEvents(engine_->events());
    PhysicsWorld::Current();
    buildList_ = ReadBuildList();
    engine_->scenes().SetBuildList(buildList_);
    CreateGhostKeeper(*engine_);
}

// Text that is a whole number is taken as an index and anything else as a name: "3" is an index,
// while "3a" and an empty string are looked up by name.
std::optional<int> GameSetup::SceneIndex(const std::string& scene) const {
    const int count = static_cast<int>(buildList_.size());
    int index = 0;
    const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    if (error == std::errc{} && end == scene.data() + scene.size())
        return index >= 0 && index < count ? std::optional<int>(index) : std::nullopt;
    for (int i = 0; i < count; ++i)
        if (buildList_[i].name == scene) return i;
    return std::nullopt;
}

// Services go while the engine still exists, and the log closes last so that the earlier steps can
// still write to it.
GameSetup::~GameSetup() {
    UninstallServices();
    engine_.reset();
    AudioSystem::Shutdown();
    Log::CloseFile();
}

// The engine goes first, so sounds started during this frame are already known when the audio
// advances by the same time.
void GameSetup::Frame(double seconds) {
    engine_->Frame(seconds);
    AudioSystem::Current().Update(seconds);
}

bool GameSetup::quitRequested() const { return Application::quitRequested; }

nlohmann::ordered_json GameSetup::Summary() const {
    const EngineClock& clock = engine_->clock();
    nlohmann::ordered_json summary;
    summary["frames"] = clock.frameCount;
    summary["sim_seconds"] = clock.unscaledTime;
    summary["seed"] = options_.seed;
    summary["scene"] = engine_->scenes().activeScene().name;
    // Written as text, because a JSON reader that holds numbers as doubles could round a large
    // integer.
    summary["body_state_hash"] = std::to_string(BodyStateHash());
    summary["sounds"] = SoundsPlayed();
    return summary;
}

}  // namespace sc
