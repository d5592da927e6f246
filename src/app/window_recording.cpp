/*
 * Measures a hand-driven run frame by frame and saves its replay once, at the level's end or in
 * Finish, whichever comes first.
 */
#include "app/window_recording.h"

#include "app/run_driver.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace sc {

WindowRecording::WindowRecording(Engine& engine, const CommandLine& options)
    : engine_(engine), options_(options), watchers_(CreateRunWatchers(engine, options)) {
    watchers_.driver.FollowPlayer();
}

void WindowRecording::BeforeFrame() {
    if (written_) return;
    // Paused frames add nothing: 60 frames at 1/60 s with 15 of them paused give 0.75 s.
    if (engine_.clock().timeScale > 0) seconds_ += options_.frameDt;
    const GameManager* game = GameManager::Instance.get();
    if (!warned_ && game && (game->pausePending || game->GetGameState() == GameState::Paused)) {
        warned_ = true;
        Log::Warning("stuntcar: a pause during a recording is not recorded, and its advert "
                     "changes the run: the playback may end otherwise; record without pausing");
    }
}

void WindowRecording::AfterFrame() {
    if (!written_ && LevelEnded(watchers_.states)) Write();
}

bool WindowRecording::Finish() { return written_ ? !failed_ : Write(); }

bool WindowRecording::Write() {
    // Set before saving, so a failed write is not tried again after every frame; failed_ keeps the
    // outcome for Finish.
    written_ = true;
    nlohmann::ordered_json result;
    AddRunResult(result, watchers_);
    failed_ = !SaveRecording(Recording(options_, watchers_, seconds_, std::nullopt, result),
                             options_.record);
    return !failed_;
}

}  // namespace sc
