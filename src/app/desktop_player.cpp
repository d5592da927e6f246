#include "app/desktop_player.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/camera_authoring_keys.h"
#include "app/frame_rate.h"
#include "app/frame_rate_display.h"
#include "app/game_setup.h"
#include "app/game_start.h"
#include "app/menu_summary.h"
#include "app/press_script.h"
#include "app/quality_governor.h"
#include "app/run_summary.h"
#include "app/window_recording.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/input/sdl_input_events.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/game_window.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_renderer_start.h"
#include "platform/render/png_writer.h"
#include "platform/ui/ui_event_system.h"

namespace sc {
namespace {

// The driver's binaries of the renderer's programs are kept beside the player's files.
std::filesystem::path ProgramFolder(const CommandLine& options) {
    if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
    return DataFolder::File("programs");
}

// Draws the frame and writes it as a PNG; the frame counts as shown once its pixels are read.
bool WriteScreenshot(Renderer& renderer, const std::string& path, FrameRate* rate = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    // Drawn as the last frame was: the camera framed the bodies between their steps.
    const bool inGame = Engine::HasCurrent();
    if (inGame) Engine::Current().BeginFrameView();
    renderer.Render();
    if (inGame) Engine::Current().EndFrameView();
    FramePixels pixels;
    const bool read = renderer.ReadPixels(pixels);
    if (read && rate)
        rate->Presented(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!read || !WritePng(path, pixels)) return false;
    Log::Info("Screenshot: {0} ({1}x{2})", path, pixels.width, pixels.height);
    return true;
}

}  // namespace

int PlayInWindow(const CommandLine& options, GameWindow& window) {
    // The renderer builds while the first scene loads.
    GlRendererStart rendererStart(window, ProgramFolder(options));
    std::unique_ptr<GlRenderer> renderer;
    GameSetup setup(options, true);
    Screen::SetSize(window.drawableSize().x, window.drawableSize().y);
    Engine& engine = setup.engine();
    SdlInputEvents sdlInput;
    bool open = true;
    double frameSeconds = 0;
    engine.SetInputHook([&] {
        Input::BeginEvents();
        open = window.PumpEvents(sdlInput) && open;
        Input::EndEvents(static_cast<float>(frameSeconds));
        CameraAuthoringKeys::Poll();
        UiEventSystem::Process();
    });
    // The first frame's update runs while the renderer may still be building; it is taken, with
    // the context, when that frame is drawn.
    std::string problem;
    auto takeRenderer = [&] {
        if (!rendererStart.pending()) return;
        renderer = rendererStart.Take(problem);
        if (renderer)
            Log::Info("stuntcar: drawing with {0}", window.description());
        else
            Log::Error("stuntcar: cannot draw with {0}: {1}", window.description(), problem);
    };
    // Runs that keep their pictures (screenshots, recordings) draw at the quality they were given.
    std::optional<QualityGovernor> governor;
    if (options.screenshot.empty() && options.record.empty()) governor.emplace();
    engine.SetDrawHook([&] {
        takeRenderer();
        if (governor) governor->Hold();
        if (renderer) renderer->Render();
    });
    if (!PressScript::AllAccepted(options.presses)) return 2;
    FrameRate rate;
    FrameRateDisplay::Create(engine, rate);
    std::optional<WindowRecording> recording;
    if (!options.record.empty()) recording.emplace(engine, options);
    if (!StartGame(setup, options)) {
        Log::Error("stuntcar: cannot start scene \"{0}\"", options.scene);
        return 2;
    }

    PressScript presses(options.presses);
    FramePacer pacer;
    while (open && !setup.quitRequested() &&
           (!options.maxSeconds || engine.clock().unscaledTime < *options.maxSeconds)) {
        if (recording) {
            pacer.Pace(recording->frameSeconds());
            frameSeconds = recording->frameSeconds();
            recording->BeforeFrame();
        } else {
            frameSeconds = pacer.Pace();
        }
        presses.RunDue(engine.clock().unscaledTime);
        setup.Frame(frameSeconds);
        if (!renderer) return 1;
        if (recording) recording->AfterFrame();
        window.Present();
        rate.Presented();
        if (governor) governor->Presented(rate.lastFrameMs() / 1000, Application::targetFrameRate);
        // Not while the sound device opens: SDL starts one subsystem at a time.
        if (!AudioSystem::Current().output().opening()) sdlInput.StartControllers();
    }
    takeRenderer();  // when no frame was played
    if (!renderer) return 1;
    if (recording && !recording->Finish()) return 1;
    if (!options.screenshot.empty() && !WriteScreenshot(*renderer, options.screenshot)) return 1;
    if (!options.summary.empty()) {
        nlohmann::ordered_json summary = setup.Summary();
        if (recording) recording->AddTo(summary);
        rate.AddTo(summary);
        AddMenuSummary(summary);
        if (!WriteRunSummary(summary, options.summary)) return 1;
    }
    return 0;
}

bool WriteOffscreenScreenshot(const CommandLine& options, FrameRate& rate) {
    WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.offscreen = true;
    windowOptions.vsync = false;
    std::string problem;
    std::unique_ptr<GameWindow> window = GameWindow::Open(windowOptions, problem);
    std::unique_ptr<GlRenderer> renderer =
        window ? GlRenderer::Create(problem, ProgramFolder(options)) : nullptr;
    if (!renderer) {
        Log::Error("Screenshot: cannot draw offscreen: {0}", problem);
        return false;
    }
    Screen::SetSize(window->drawableSize().x, window->drawableSize().y);
    return WriteScreenshot(*renderer, options.screenshot, &rate);
}

}  // namespace sc
