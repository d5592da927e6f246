#pragma once
// A small fixture for render tests: an engine with the render and UI types, the test assets,
// and one offscreen window and renderer shared by the whole program (a context costs ~0.1 s).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/screen.h"
#include "platform/render/game_window.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui.h"

namespace sc::test {

struct OffscreenDevice {
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string problem;  ///< why there is none

    static OffscreenDevice& Get() {
        static OffscreenDevice device = [] {
            OffscreenDevice d;
            WindowOptions options;
            options.offscreen = true;
            options.vsync = false;
            d.window = GameWindow::Open(options, d.problem);
            if (d.window) d.renderer = GlRenderer::Create(d.problem);
            return d;
        }();
        return device;
    }
};

class RenderScene : public ::testing::Test {
protected:
    RenderScene() {
        Resources::SetRoot(STUNTCAR_TEST_ASSETS);
        RegisterUiComponents();
        RegisterRenderComponents();
        saved_ = {RenderSettings::fog, RenderSettings::ambientSkyColor,
                  RenderSettings::ambientEquatorColor, RenderSettings::ambientGroundColor,
                  QualitySettings::GetQualityLevel(), RenderSettings::toneKnee,
                  RenderSettings::fogColor,  RenderSettings::fogStartDistance,
                  RenderSettings::fogEndDistance};
    }
    ~RenderScene() override {
        RenderSettings::fog = saved_.fog;
        RenderSettings::ambientSkyColor = saved_.sky;
        RenderSettings::ambientEquatorColor = saved_.equator;
        RenderSettings::ambientGroundColor = saved_.ground;
        QualitySettings::SetQualityLevel(saved_.quality);
        RenderSettings::toneKnee = saved_.toneKnee;
        RenderSettings::fogColor = saved_.fogColor;
        RenderSettings::fogStartDistance = saved_.fogStart;
        RenderSettings::fogEndDistance = saved_.fogEnd;
        Screen::SetSize(1280, 720);
    }

    /// The renderer, or null after GTEST_SKIP when no EGL device can be made here.
    Renderer* Device() {
        OffscreenDevice& device = OffscreenDevice::Get();
        return device.renderer.get();
    }
    static const std::string& DeviceProblem() { return OffscreenDevice::Get().problem; }

    /// Loads a scene of the test assets and runs one frame so that everything has started.
    void Load(const std::string& templatePath) {
        engine.scenes().SetBuildList({{"Scene", templatePath}});
        ASSERT_TRUE(engine.scenes().LoadScene(0));
        engine.Frame(1.0 / 60);
    }

    Engine engine;

private:
    struct Saved {
        bool fog;
        Color sky, equator, ground;
        int quality;
        float toneKnee;
        Color fogColor;
        float fogStart, fogEnd;
    } saved_;
};

#define SKIP_WITHOUT_DEVICE() \
    if (!Device())            \
    GTEST_SKIP() << "no EGL device could be created for offscreen rendering: " << DeviceProblem()

}  // namespace sc::test
