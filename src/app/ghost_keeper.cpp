/*
 * Records the car's path through a level and saves it when its finishing time beats the stored
 * one. Game states drive it: CutScene clears the previous level, starts sampling and loads the
 * stored run, the first GamePlay starts the finishing clock, PreComplete stops both, and
 * LevelComplete decides on saving. Sampling and drawing count time from the opening, while the
 * compared time counts from the start of play.
 */
#include "app/ghost_keeper.h"

#include "app/ghost_model.h"
#include "app/run_driver.h"
#include "core/game_manager.h"
#include "menus/settings_panel.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/format.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "save/hub.h"

namespace sc {
namespace {

// A pose every five fixed steps: a tenth of a second at the game's fifty steps a second.
constexpr int kStepsPerSample = 5;
// The ghost stays this long at the finish before it goes.
constexpr double kShownAfterFinish = 1.0;

}  // namespace

void GhostKeeper::Listen(OnGameStateChanged& event) {
    event_ = &event;
    event.AddListener(*this, &GhostKeeper::HandleGameStateChanged);
}

void GhostKeeper::UseDriver(const RunDriver& driver, const CommandLine& options) {
    driver_ = &driver;
    options_ = options;
}

void GhostKeeper::OnDestroy() {
    if (event_) event_->RemoveListener(*this, &GhostKeeper::HandleGameStateChanged);
    event_ = nullptr;
    // Another keeper may have taken Instance since this one woke, and then it must stay.
    if (Instance.get() == this) Instance = nullptr;
}

std::filesystem::path GhostKeeper::FileFor(const LevelChoice& level) {
    return DataFolder::File(Format("ghost_{0}_{1:D2}.replay", level.environment, level.number));
}

nlohmann::ordered_json GhostKeeper::ToJson() const {
    nlohmann::ordered_json json;
    json["shown"] = shown_;
    // The time of the run loaded at the opening, or null without one; keeping a faster run leaves
    // this value unchanged.
    json["best_seconds"] = best_ ? nlohmann::ordered_json(best_->ghost->finishSeconds)
                                 : nlohmann::ordered_json();
    json["kept"] = kept_;
    return json;
}

void GhostKeeper::HandleGameStateChanged(GameState state) {
    if (state == GameState::Loading) {
        level_.reset();  // a level left
        playing_ = false;
    } else if (state == GameState::CutScene) {
        BeginLevel();
    } else if (state == GameState::GamePlay && playing_ && !playBegan_) {
        playBegan_ = Time::time();  // the first play; respawns and pauses go on with it
    } else if (state == GameState::PreComplete && playing_ && playBegan_) {
        playing_ = false;
        // Play from 12.0 to 40.5 gives 28.5 s. With playing_ already false, a second PreComplete
        // cannot overwrite it.
        run_.finishSeconds = Time::time() - *playBegan_;
    } else if (state == GameState::LevelComplete) {
        KeepIfFaster();
    }
}

void GhostKeeper::BeginLevel() {
    if (GameObject* old = ghost_.get()) Engine::Current().Destroy(*old);
    ghost_ = nullptr;
    best_.reset();
    run_ = {};
    playing_ = shown_ = kept_ = false;
    playBegan_.reset();
    const GameManager* game = GameManager::Instance.get();
    if (!game) return;
    level_ = LevelChoice{game->CurrentSelectedEnvironment(), game->GetCurrentLevel()};
    playing_ = true;  // the path is kept from the opening on, so that the ghost opens alike
    levelStart_ = Time::time();
    steps_ = 0;
    run_.sampleSeconds = kStepsPerSample * Time::fixedDeltaTime();
    Sample();
    const std::filesystem::path file = FileFor(*level_);
    // Without a file best_ stays empty, so this run is kept at the finish whatever its positive
    // time.
    if (!FileExists(file)) return;
    std::string problem;
    best_ = Replay::Load(file, "", problem);  // the path outlives game versions
    if (best_ && (!best_->ghost || best_->level != *level_))
        problem = "it holds no ghost of this level";
    // A negative index becomes a huge size_t and fails the bounds test below.
    const size_t car = best_ ? static_cast<size_t>(best_->car) : 0;
    const Template* model =
        car < game->player_cars.size() ? game->player_cars[car].get() : nullptr;
    if (problem.empty() && !model) problem = "its car has no model";
    if (!problem.empty()) {
        Log::Warning("Ghost: {0} ignored: {1}", file.string(), problem);
        // An unusable run must not be compared with either, so this run can replace its file.
        best_.reset();
        return;
    }
    ghost_ = &BuildGhostModel(*model, kAlpha);
}

void GhostKeeper::Sample() {
    const GameManager* game = GameManager::Instance.get();
    const GameObject* car = game ? game->Player.get() : nullptr;
    if (!car) return;
    run_.poses.push_back({car->transform().position(), car->transform().rotation()});
}

void GhostKeeper::FixedUpdate() {
    // The steps advance only while recording. The opening's pose is number 0; steps 5, 10 and 15
    // then add numbers 1, 2 and 3.
    if (playing_ && ++steps_ % kStepsPerSample == 0) Sample();
}

void GhostKeeper::LateUpdate() {
    GameObject* ghost = ghost_.get();
    if (!ghost || !best_) return;
    const GhostTrack& track = *best_->ghost;
    const double seconds = Time::time() - levelStart_;
    // There is one gap fewer than there are poses: 101 poses at 0.1 s last 10 s, so the ghost goes
    // after 11 s.
    const double end = static_cast<double>(track.poses.size() - 1) * track.sampleSeconds;
    const bool wanted = SettingsPanel::ShowGhost() && seconds <= end + kShownAfterFinish;
    if (wanted) {
        const GhostTrack::Pose pose = track.At(seconds);
        // The ghost is placed before it is switched on, so that it does not appear at its old
        // place first.
        ghost->transform().SetPositionAndRotation(pose.position, pose.rotation);
        shown_ = true;
    }
    if (ghost->activeSelf() != wanted) ghost->SetActive(wanted);
}

void GhostKeeper::KeepIfFaster() {
    if (!level_ || playing_ || !playBegan_ || run_.finishSeconds <= 0) return;
    // A tie keeps the stored run: against a stored 31.2 s, a new 31.2 is dropped and 31.1 is
    // saved.
    if (best_ && best_->ghost->finishSeconds <= run_.finishSeconds) return;
    Replay replay;
    replay.gameVersion = STUNTCAR_VERSION;
    replay.level = *level_;
    const HUB* hub = HUB::Instance();
    replay.car = hub ? hub->database.currentlySelectedCarIndex : 0;
    replay.seconds = Time::unscaledTime();
    replay.steps = steps_;
    if (options_) {
        replay.seed = options_->seed;
        replay.frameDt = options_->frameDt;
    }
    if (driver_) {
        // The driver's step count replaces the one since the opening, to go with the driver's own
        // events.
        replay.steps = driver_->steps();
        replay.events = driver_->made();
    }
    replay.ghost = run_;
    const std::filesystem::path file = FileFor(*level_);
    if (!replay.Save(file)) return;  // logged
    kept_ = true;
    Log::Info("Ghost: the best run of {0}:{1} is now {2:F2} s ({3})", level_->environment,
              level_->number, run_.finishSeconds, file.string());
}

}  // namespace sc
