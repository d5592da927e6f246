/*
 * Draws real frames off screen and reads the pixels back to check colours, shadows, fog,
 * full-screen covers, brightness and the number of draw calls. A typical test sets EvenLight, so
 * that expected colours can be written down, loads the render_test level, calls Draw, and uses At
 * to find the pixel where the main camera puts a world point. The device is shared and the render,
 * quality and brightness settings are static, so a test sets what it relies on. Tests that depend
 * on a renderer's first frames, or on its folder of kept programs, make their own with
 * FreshRenderer. Without a device the tests are skipped.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/brightness.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/input/sdl_input_events.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_quality.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/engine/files.h"
#include "platform/engine/temp_dir.h"
#include "render_scene.h"

namespace sc::test {
namespace {

// Pixels are packed with red in the top byte and alpha in the lowest, which is dropped here:
// 0x3373b5ff becomes about (0.2, 0.45, 0.71).
Color Rgb(uint32_t pixel) {
    return Color{float(pixel >> 24) / 255, float((pixel >> 16) & 255) / 255,
                 float((pixel >> 8) & 255) / 255, 1};
}

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 3.0f / 255) {
    // The tolerance holds for each channel by itself, three steps of 255 unless the caller says
    // otherwise. Alpha is not compared.
    if (std::fabs(actual.r - expected.r) <= tolerance &&
        std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// A plain sum from 0 to 3, not weighted for the eye. It serves for comparing two spots of the same
// material.
float Brightness(Color c) { return c.r + c.g + c.b; }

// The fixture keeps no state of its own: lighting goes into the static settings, and the objects
// its helpers make belong to the scene.
class GlRendererTest : public RenderScene {
protected:
    // Lighting under which a surface facing the sun shows its material colour exactly: half
    // from the sky, half from the sun (0.5 in the test level), no tone curve.
    void EvenLight() {
        RenderSettings::fog = false;
        RenderSettings::toneKnee = 1;
        // The three ambient colours are equal so that the way a surface faces changes the sun's
        // share of its light and nothing else.
        RenderSettings::ambientSkyColor = RenderSettings::ambientEquatorColor =
            RenderSettings::ambientGroundColor = Color{0.5f, 0.5f, 0.5f, 1};
    }

    // A failed read marks the test as failed but still returns, so the caller may go on with an
    // empty picture.
    FramePixels Draw() {
        Device()->Render();
        FramePixels pixels;
        EXPECT_TRUE(Device()->ReadPixels(pixels));
        return pixels;
    }

    // A plain image over the whole screen, above every other canvas, as a fade at full black is.
    Image& CoverTheScreen(Color color) {
        GameObject& canvas = GameObject::Create("CoverCanvas");
        canvas.AddComponent<Canvas>().sortingOrder = 100;
        GameObject& cover = GameObject::Create("Cover", &canvas.transform());
        RectTransform& rect = cover.AddComponent<RectTransform>();
        // Anchors at opposite corners stretch the image with its canvas, whatever the window's
        // size.
        rect.anchorMin = Vec2(0, 0);
        rect.anchorMax = Vec2(1, 1);
        Image& image = cover.AddComponent<Image>();
        image.color = color;
        return image;
    }

    // A renderer that has drawn no frame yet, in the shared device's context.
    std::unique_ptr<GlRenderer> FreshRenderer(const std::filesystem::path& programFolder = {}) {
        std::string problem;
        std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(problem, programFolder);
        // The check does not end the test, so a caller has to test the pointer before using it.
        EXPECT_TRUE(renderer) << problem;
        return renderer;
    }

    // Reads whatever is drawn at the point's place on the screen, so something in front of the
    // point gives its own colour instead. The point must lie within the window, and the camera
    // must stand as it did when the frame was drawn.
    Color At(const FramePixels& pixels, Vec3 world) {
        const Vec3 p = Camera::main()->WorldToScreenPoint(world);
        return Rgb(pixels.At(int(p.x), int(p.y)));
    }
};

TEST_F(GlRendererTest, SkyTrackCarAndHudHaveTheirColoursWhereTheCameraPutsThem) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    Load("scenes/render_test");
    ASSERT_NE(Camera::main(), nullptr);
    for (int quality : {2, 1, 0}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        QualitySettings::SetQualityLevel(quality);
        const FramePixels pixels = Draw();
        ASSERT_EQ(pixels.width, 1280);
        ASSERT_EQ(pixels.height, 720);

        // Each seventh pixel both ways gives about 18,800 samples, enough to tell a drawn scene
        // from a blank or a few flat areas without reading the whole frame.
        std::set<uint32_t> colours;
        for (int y = 0; y < pixels.height; y += 7)
            for (int x = 0; x < pixels.width; x += 7) colours.insert(pixels.At(x, y));
        EXPECT_GT(colours.size(), 20u) << "a frame of a few flat colours is blank";

        const Color overhead{0.45f, 0.66f, 0.86f};
        const Color top = Rgb(pixels.At(1270, 10));
        if (quality == 0) {
            EXPECT_TRUE(Near(top, overhead)) << "a flat sky";
        } else {
            // The fog's colour at the horizon, turning to the camera's colour above it.
            const Transform& eye = Camera::main()->transform();
            // Flattening the forward direction gives a point at eye height 800 m out, which
            // projects onto the horizon however the camera is pitched. Half a step to the right
            // moves it away from the middle of the view.
            const Vec3 level = Normalized(Vec3(eye.forward().x, 0, eye.forward().z));
            const Vec3 horizon = eye.position() + (level + eye.right() * 0.5f) * 800.0f;
            EXPECT_TRUE(Near(At(pixels, horizon), RenderSettings::fogColor, 0.03f))
                << "the horizon";
            // The gradient's exact colour at this height is not fixed by the test, just that it
            // lies closer to the overhead colour than to the fog.
            EXPECT_LT(std::fabs(top.b - overhead.b), std::fabs(top.b - RenderSettings::fogColor.b))
                << "the top of the sky nearer the overhead colour";
        }
        EXPECT_TRUE(Near(At(pixels, Vec3(2.5f, 0, 4)), Color{0.35f, 0.36f, 0.42f})) << "road";
        EXPECT_TRUE(Near(At(pixels, Vec3(0.5f, 0.9f, 0.2f)), Color{0.85f, 0.1f, 0.1f}))
            << "car body, clear of the cabin's soft shadow edge";
        EXPECT_TRUE(
            Near(At(pixels, Vec3(0, 1.5f, 1.6f)), Color{0.85f * 0.9f, 0.1f * 0.9f, 0.1f * 0.95f}))
            << "car cabin: its part colour times the car's";
        EXPECT_TRUE(Near(At(pixels, Vec3(0, 2, 28)), Color{0.95f, 0.55f, 0.1f})) << "landing";
        // The HUD badge: 20..260 by 20..110 reference pixels, two thirds of that at 1280x720.
        const Color badge{0.1f, 0.8f, 0.2f};
        EXPECT_TRUE(Near(Rgb(pixels.At(20, 66)), badge)) << "HUD badge";
        int lettering = 0;
        // Two thirds of the badge's edges are 13.3 to 173.3 by 13.3 to 73.3, so these loops cover
        // its whole pixels alone. A blended edge pixel would otherwise be counted as lettering.
        for (int y = 14; y < 73; ++y)
            for (int x = 14; x < 173; ++x) lettering += !Near(Rgb(pixels.At(x, y)), badge);
        EXPECT_GT(lettering, 100) << "the badge's text is drawn on it";
    }
}

TEST_F(GlRendererTest, TheSunCastsAShadowAboveQualityZeroOnly) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    Load("scenes/render_test");
    Transform& sun = Light::sun()->transform();
    sun.SetEulerAngles(Vec3(60, 0, 0));  // from behind the camera, high
    const Vec3 toSun = -sun.forward();
    const Vec3 archUnderside(2, 4.0f, 12);
    // Follows the sun's ray from the arch's underside down to y = 0. At 60 degrees toSun is (0,
    // 0.866, -0.5), so the ray is 4 / 0.866 = 4.62 m long and lands 2.31 m further along, at (2,
    // 0, 14.31).
    const Vec3 shadowed = archUnderside - toSun * (archUnderside.y / toSun.y);
    const Vec3 open(2.5f, 0, 6);
    for (int quality : {2, 1}) {
        QualitySettings::SetQualityLevel(quality);
        const FramePixels pixels = Draw();
        // In full shadow just the sky's share of the light is left; the factor of 0.8 leaves room
        // for a softened edge.
        EXPECT_LT(Brightness(At(pixels, shadowed)), Brightness(At(pixels, open)) * 0.8f)
            << "the arch's shadow on the road at quality " << quality;
    }
    QualitySettings::SetQualityLevel(0);
    const FramePixels pixels = Draw();
    EXPECT_TRUE(Near(At(pixels, shadowed), At(pixels, open), 4.0f / 255))
        << "no shadow at quality 0";
}

// Moving shapes are drawn only where a view sees them: one out of the camera's view that stands
// in the sun's still casts its shadow into the camera's.
TEST_F(GlRendererTest, AMovingShapeOutOfTheViewStillCastsItsShadowIntoIt) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    Load("scenes/render_test");
    QualitySettings::SetQualityLevel(2);  // the sun straight down
    const Vec3 road(2.5f, 0, 4), open(2.5f, 0, 6);
    // Measured at the same spot before the slab exists, so that the later difference can come from
    // nothing but its shadow.
    const float lit = Brightness(At(Draw(), road));
    MeshRenderer& slab = GameObject::Create("Slab").AddComponent<MeshRenderer>();
    slab.size = Vec3(3, 0.5f, 1);
    // With the sun straight down, a slab 30 m above the spot casts right onto it.
    slab.transform().SetPosition(road + Vec3(0, 30, 0));
    const Vec3 onScreen = Camera::main()->WorldToScreenPoint(slab.transform().position());
    // This guards the test's own premise: were the slab in view, the shadow would prove nothing
    // about shapes outside it.
    ASSERT_TRUE(onScreen.y < 0 || onScreen.y > 720) << "the slab is out of the view: " << onScreen.y;
    const FramePixels pixels = Draw();
    EXPECT_LT(Brightness(At(pixels, road)), lit * 0.8f) << "its shadow on the road";
    EXPECT_GT(Brightness(At(pixels, open)), lit * 0.95f) << "the road beside it lit";
}

// Detail scenery's small shapes are left out beyond the quality's detail distance; its large
// shapes, small shapes that are not detail, and moving shapes (coarser far away) are drawn
// however far.
TEST_F(GlRendererTest, SmallDetailSceneryIsLeftOutFarAway) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    Load("scenes/render_test");
    QualitySettings::SetQualityLevel(2);
    // Taken from the quality table, so the cases keep their 60 m on either side of the limit if it
    // is changed.
    const float detailDistance = RenderQuality::ForLevel(2).detailDistance;
    struct Case {
        const char* what;
        bool isStatic, detail;
        MeshShape shape;
        float across, distance;
        bool drawn;
    };
    const Case cases[] = {
        {"small detail, far", true, true, MeshShape::Box, 3, detailDistance + 60, false},
        {"small detail, near", true, true, MeshShape::Box, 3, detailDistance - 60, true},
        {"large detail, far", true, true, MeshShape::Box, 12, detailDistance + 60, true},
        {"small, not detail, far", true, false, MeshShape::Box, 3, detailDistance + 60, true},
        {"moving ball, far", false, false, MeshShape::Sphere, 6, 200, true},
    };
    const Transform& eye = Camera::main()->transform();
    // Up and right of the view's centre, against the sky, clear of the car and the track.
    const Vec3 line = Normalized(eye.forward() + eye.up() * 0.3f + eye.right() * 0.4f);
    // The mark is drawn unlit, so it has the same colour at any distance and angle and stands out
    // from the sky.
    const Color mark{0.9f, 0.1f, 0.8f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& piece = GameObject::Create("Piece");
        // The line has length 1, so the distance in the table is the true one from the eye to the
        // piece's centre.
        const Vec3 at = eye.position() + line * c.distance;
        piece.transform().SetPosition(at);
        MeshRenderer& renderer = piece.AddComponent<MeshRenderer>();
        renderer.isStatic = c.isStatic;
        renderer.detail = c.detail;
        renderer.shape = c.shape;
        renderer.emissive = true;
        renderer.color = mark;
        renderer.size = Vec3(c.across);
        // Called after the fields are set, so that a static piece is taken in with its final
        // shape, size and colour.
        renderer.MarkChanged();
        EXPECT_EQ(bool(Near(At(Draw(), at), mark)), c.drawn);
        // The pieces share one line of sight. Left active, a near one would hide the next and its
        // colour would be read as theirs.
        piece.SetActive(false);
    }
}

// Pieces wholly nearer than the fog's start are drawn without fog work: one that starts near
// the camera must still fade into the fog at its far end.
TEST_F(GlRendererTest, FogCoversTheFarEndOfAPieceThatStartsNearTheCamera) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    Load("scenes/render_test");
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color{0.9f, 0.2f, 0.9f, 1};
    // Full fog starts at 38 m. The road point at 17 m lies before the fog and the track's end at
    // 45 m beyond it, so both colours are exact and no blend has to be worked out.
    RenderSettings::fogStartDistance = 20;
    RenderSettings::fogEndDistance = 38;
    for (int quality : {2, 1, 0}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        QualitySettings::SetQualityLevel(quality);
        const FramePixels pixels = Draw();
        EXPECT_TRUE(Near(At(pixels, Vec3(2.5f, 0, 4)), Color{0.35f, 0.36f, 0.42f}))
            << "the road 17 m away, clear";
        EXPECT_TRUE(Near(At(pixels, Vec3(2.5f, 0, 52)), RenderSettings::fogColor))
            << "the far end of the track, 45 m away and more, in the fog";
    }
}

// The static casters' shadow is kept from frame to frame: it must still follow a static piece
// that moves or goes, and a moving piece's shadow must follow it every frame.
TEST_F(GlRendererTest, ShadowsFollowAStaticCasterThatMovesAndAMovingOneEveryFrame) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    Load("scenes/render_test");
    QualitySettings::SetQualityLevel(2);
    Transform& sun = Light::sun()->transform();
    sun.SetEulerAngles(Vec3(60, 0, 0));
    const Vec3 toSun = -sun.forward();
    GameObject* arch = GameObject::Find("Arch");
    ASSERT_NE(arch, nullptr);
    // The shadows tested below fall at z = 10.3 to 16.3, so this spot stays lit and gives each
    // frame its own measure.
    const Vec3 open(2.5f, 0, 6);
    // Where the arch's underside casts onto the road with the arch at z (8..14: clear of the
    // ramp's and the car's shadows).
    auto shadowOf = [&](float z) {
        // The shadow lies 2.31 m beyond the caster: an arch at z = 12 darkens the road at 14.31,
        // one at 10 at 12.31. The height of 4 m is the underside of a 0.5 m thick piece centred at
        // 4.25 m.
        const Vec3 underside(1.5f, 4.0f, z);
        return underside - toSun * (underside.y / toSun.y);
    };
    // Looks at two spots in one frame: where the caster stands now must be dark and where it stood
    // before must be lit. A kept shadow that was not renewed fails both.
    auto expectShadowAt = [&](float z, float leftAt) {
        SCOPED_TRACE("arch at " + std::to_string(z));
        const FramePixels pixels = Draw();
        const float lit = Brightness(At(pixels, open));
        EXPECT_LT(Brightness(At(pixels, shadowOf(z))), lit * 0.8f) << "shadow of the arch at " << z;
        EXPECT_GT(Brightness(At(pixels, shadowOf(leftAt))), lit * 0.95f) << "lit where it was";
    };
    // The level has the arch at 12; this first frame fills the kept shadow that the later ones
    // must renew.
    expectShadowAt(12, 10);
    // The first frame has to renew the kept shadow after the move, and the second, with nothing
    // changed, has to show the same one.
    for (int frame = 0; frame < 2; ++frame) {
        arch->transform().SetPosition(Vec3(0, 4.25f, 10));
        expectShadowAt(10, 12);
    }
    arch->SetActive(false);
    // The beam stands in for the arch at the same height but is a moving shape. Its first check
    // also proves that the switched-off arch left no shadow at 10, and its second that its own
    // shadow left 14 within a frame.
    MeshRenderer& beam = GameObject::Create("Beam").AddComponent<MeshRenderer>();
    beam.size = Vec3(11, 0.5f, 1);
    beam.transform().SetPosition(Vec3(0, 4.25f, 14));
    expectShadowAt(14, 10);
    beam.transform().SetPosition(Vec3(0, 4.25f, 8));
    expectShadowAt(8, 14);
}

TEST_F(GlRendererTest, AnUnlitPartShowsItsOwnColourAndASeeThroughOneBlendsOverTheRoad) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    Load("scenes/render_test");
    const Vec3 spot(2.5f, 0.01f, 6);
    const Color road = At(Draw(), spot);
    // With the sun off and the ambient light at a tenth of its former level, a lit surface would
    // be nearly black. Showing the full colour therefore proves that the part ignores the light.
    RenderSettings::ambientSkyColor = RenderSettings::ambientEquatorColor =
        RenderSettings::ambientGroundColor = Color{0.05f, 0.05f, 0.05f, 1};
    Light::sun()->intensity = 0;
    MeshRenderer& glow = GameObject::Create("Glow").AddComponent<MeshRenderer>();
    // The part floats 0.2 to 0.4 m above the spot and is wide enough to cover the camera's line to
    // it, so the spot's pixel shows the part.
    glow.transform().SetPosition(spot + Vec3(0, 0.3f, 0));
    glow.size = Vec3(1.5f, 0.2f, 1.5f);
    glow.emissive = true;
    glow.color = Color{0.2f, 0.9f, 0.3f, 1};
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Near(At(Draw(), spot), glow.color)) << "unlit, in the dark";

    glow.emissive = false;
    // Now it is a lit surface with half alpha, so the light has to be back before the colours are
    // compared.
    glow.color = Color{0.2f, 0.9f, 0.3f, 0.5f};
    Light::sun()->intensity = 1;
    RenderSettings::ambientSkyColor = RenderSettings::ambientEquatorColor =
        RenderSettings::ambientGroundColor = Color{0.5f, 0.5f, 0.5f, 1};
    // An even mix of the road's 0.36 and the part's 0.9 gives a green of about 0.63, well inside
    // the two limits below.
    const Color seen = At(Draw(), spot);
    EXPECT_GT(seen.r, std::min(road.r, glow.color.r) - 0.02f);
    EXPECT_LT(seen.g, 0.85f) << "the road shows through";
    EXPECT_GT(seen.g, road.g + 0.1f) << "the green part tints it";
}

TEST_F(GlRendererTest, StaticPiecesCostTheSameDrawsHoweverManyThereAreAndNoneOutOfView) {
    SKIP_WITHOUT_DEVICE();
    Load("scenes/render_test");
    // Statistics are those of a drawn frame, so the level is drawn once before its counts are
    // taken as the baseline.
    Draw();
    const RenderStats before = Device()->stats();
    EXPECT_EQ(before.staticBatches, 1);
    EXPECT_LE(before.drawCalls, 12);
    auto place = [](int count, Vec3 first) {
        for (int i = 0; i < count; ++i) {
            GameObject& piece = GameObject::Create("Piece");
            // Rows of 20 with 3 m between pieces: 200 of them cover x from -25 to 32 and z from 10
            // to 37.
            piece.transform().SetPosition(first + Vec3((i % 20) * 3.0f, 0, (i / 20) * 3.0f));
            MeshRenderer& renderer = piece.AddComponent<MeshRenderer>();
            // Cycles through five shapes, so a batch has to hold mixed geometry without a draw for
            // each shape.
            renderer.shape = static_cast<MeshShape>(i % 5);
            renderer.isStatic = true;
            renderer.MarkChanged();
        }
    };
    place(200, Vec3(-25, 0, 10));  // on the track's patch of ground, in view
    Draw();
    EXPECT_EQ(Device()->stats().drawCalls, before.drawCalls);
    EXPECT_EQ(Device()->stats().staticBatches, 1);
    // These make a second batch, as they lie far from the first, yet the number of draws must stay
    // as it was.
    place(50, Vec3(1, 0, -2000));  // far behind the camera, out of the sun's reach too
    Draw();
    EXPECT_EQ(Device()->stats().staticBatches, 2);
    EXPECT_EQ(Device()->stats().drawCalls, before.drawCalls) << "what is out of view is not drawn";
}

TEST_F(GlRendererTest, TinyAndOddWindowShapesStillDraw) {
    SKIP_WITHOUT_DEVICE();
    Load("scenes/render_test");
    // An empty window still gives a picture of 1x1. The thin ones push the aspect ratio to 1:300
    // and 300:1.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 900}, std::pair{900, 3}, std::pair{0, 0}}) {
        Screen::SetSize(w, h);
        const FramePixels pixels = Draw();
        EXPECT_EQ(pixels.width, std::max(w, 1));
        EXPECT_EQ(pixels.height, std::max(h, 1));
    }
}

TEST_F(GlRendererTest, AMissingMaterialTextureDrawsThePlainColour) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    // The capture has to be in place before the material is loaded, since the message is logged
    // while loading.
    Log::Capture log;
    Load("scenes/render_test");
    const auto material = Resources::Load<Material>("render/missing_texture.json");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->texture, nullptr);
    bool told = false;
    for (const std::string& line : log.lines())
        told = told ||
               line ==
                   "Material render/missing_texture.json: texture render/no_such.png is missing; "
                   "drawn in its plain colour";
    EXPECT_TRUE(told);
    MeshRenderer* road = GameObject::Find("Road")->GetComponent<MeshRenderer>();
    road->material = AssetRef<Material>("render/missing_texture.json", material);
    // White leaves the material's colour as it is, so the expected value below is the material's
    // own.
    road->color = Color::white;
    road->MarkChanged();
    const FramePixels pixels = Draw();
    EXPECT_TRUE(Near(At(pixels, Vec3(2.5f, 0, 4)), Color{0.2f, 0.6f, 0.3f}));
}

TEST_F(GlRendererTest, TheScreenAndItsLayoutFollowEveryWindowSizeChange) {
    SKIP_WITHOUT_DEVICE();
    GameWindow& window = *OffscreenDevice::Get().window;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& corner = GameObject::Create("Corner", &canvas.transform());
    RectTransform& rect = corner.AddComponent<RectTransform>();
    // With both anchors and the pivot on the same corner, the box's right and bottom edges must
    // equal the window's width and height.
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(1, 1);  // the bottom-right corner
    rect.sizeDelta = Vec2(200, 100);
    SdlInputEvents input;
    // The last size is the one other tests count on, so the shared window is left at 1280x720.
    for (auto [w, h] : {std::pair{800, 600}, std::pair{600, 900}, std::pair{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        window.Resize(w, h);
        // Screen is read after the events are pumped, as the new size reaches it by way of the
        // window's events.
        window.PumpEvents(input);
        EXPECT_EQ(Screen::width(), window.drawableSize().x);
        EXPECT_EQ(Screen::height(), window.drawableSize().y);
        EXPECT_EQ(window.drawableSize(), glm::ivec2(w, h));
        const UiRect box = rect.ScreenRect();
        EXPECT_NEAR(box.right(), w, 0.5f) << "anchored to the window's own corner";
        EXPECT_NEAR(box.bottom(), h, 0.5f);
        const FramePixels pixels = Draw();
        EXPECT_EQ(pixels.width, w);
        EXPECT_EQ(pixels.height, h);
    }
}

}  // namespace
}  // namespace sc::test

namespace sc::test {
namespace {

TEST_F(GlRendererTest, UnderAFadeAtFullBlackOnlyTheSecondFrameDrawsTheSceneAndAtHalfItShows) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    Load("scenes/render_test");
    const Color road = At(Draw(), Vec3(2.5f, 0, 4));
    Image& image = CoverTheScreen(Color{0, 0, 0, 1});
    // The renderer counts its own frames. The shared device has drawn before, so its second frame
    // is long past.
    const std::unique_ptr<GlRenderer> fresh = FreshRenderer();
    ASSERT_TRUE(fresh);
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        fresh->Render();
        FramePixels covered;
        ASSERT_TRUE(fresh->ReadPixels(covered));
        // Compared exactly, with no tolerance: a trace of the scene under a full cover would show
        // as a nonzero channel.
        for (int y = 0; y < covered.height; y += 9)
            for (int x = 0; x < covered.width; x += 9)
                ASSERT_EQ(covered.At(x, y), 0x000000ffu) << "at " << x << ", " << y;
        // A full black cover makes the scene unneeded, so frames 1 and 3 stay within two draws.
        // Frame 2 draws it underneath all the same, which shows in the count while the picture
        // stays black.
        if (frame == 2)
            EXPECT_GT(fresh->stats().drawCalls, 2) << "the scene, unseen";
        else
            EXPECT_LE(fresh->stats().drawCalls, 2) << "the fade alone";
    }

    image.color = Color{0, 0, 0, 0.5f};
    const Color half = At(Draw(), Vec3(2.5f, 0, 4));
    // Half black over the road leaves half of each channel.
    EXPECT_TRUE(Near(half, Color{road.r * 0.5f, road.g * 0.5f, road.b * 0.5f}, 4.0f / 255));
    EXPECT_GT(Device()->stats().drawCalls, 2) << "the scene and the fade over it";
}

TEST_F(GlRendererTest, ACoverWithNothingOverItIsClearedToExactlyTheColourItIsDrawnIn) {
    SKIP_WITHOUT_DEVICE();
    Load("scenes/render_test");
    CoverTheScreen(Color{0.2f, 0.45f, 0.71f, 1});
    const std::unique_ptr<GlRenderer> fresh = FreshRenderer();
    ASSERT_TRUE(fresh);
    FramePixels cleared, drawn;  // the first frame clears, the second draws all unseen
    fresh->Render();
    ASSERT_TRUE(fresh->ReadPixels(cleared));
    fresh->Render();
    ASSERT_TRUE(fresh->ReadPixels(drawn));
    // Compares all bytes of the two frames. Clearing and drawing may round a colour in different
    // ways, and a difference of one step would be a visible flicker between the frames.
    EXPECT_EQ(cleared.rgba, drawn.rgba);
    // 0.2, 0.45 and 0.71 times 255 round to 51, 115 and 181, which is 33, 73 and b5 in hex.
    EXPECT_EQ(cleared.At(640, 360), 0x3373b5ffu);
}

TEST_F(GlRendererTest, BrightnessScalesTheWholeFrameAndNeverBlacksItOut) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    Load("scenes/render_test");
    // The sc:: is needed here, because the plain name finds the Brightness function above.
    sc::Brightness::SetSlider(sc::Brightness::kNeutralSlider);
    const Color sky = Rgb(Draw().At(1270, 10));
    for (const float slider : {0.0f, 0.3f, 1.0f}) {
        SCOPED_TRACE("slider " + std::to_string(slider));
        sc::Brightness::SetSlider(slider);
        const float s = sc::Brightness::scale();
        // A channel cannot go above 1, so the scaled colour is capped before it is compared.
        const Color expected{std::min(sky.r * s, 1.0f), std::min(sky.g * s, 1.0f),
                             std::min(sky.b * s, 1.0f)};
        const FramePixels pixels = Draw();
        EXPECT_TRUE(Near(Rgb(pixels.At(1270, 10)), expected, 4.0f / 255)) << "sky";
        EXPECT_GT(Brightness(Rgb(pixels.At(1270, 10))), 0.3f) << "still visible";
    }
    // The slider is static and would otherwise stay at 1 for the tests that follow.
    sc::Brightness::SetSlider(sc::Brightness::kNeutralSlider);
}

TEST_F(GlRendererTest, ProgramsKeptOnDiskDrawTheSameAndDamagedOnesAreCompiledAgain) {
    SKIP_WITHOUT_DEVICE();
    EvenLight();
    Load("scenes/render_test");
    const std::vector<uint8_t> compiledHere = Draw().rgba;
    TempDir data;
    // The test does not make this folder; the renderer has to do so when it first stores a
    // program.
    const std::filesystem::path folder = data / "programs";
    // Each call makes a new renderer, so programs can come from the folder but not from an earlier
    // renderer. If none can be made, the result is empty and the caller's comparison fails.
    auto drawFresh = [&] {
        const std::unique_ptr<GlRenderer> fresh = FreshRenderer(folder);
        FramePixels pixels;
        if (fresh) {
            fresh->Render();
            EXPECT_TRUE(fresh->ReadPixels(pixels));
        }
        return pixels.rgba;
    };
    auto files = [&] {
        std::map<std::string, std::string> contents;
        // With an error code a missing folder gives an empty map instead of an exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            contents[entry.path().filename().string()] = ReadAllText(entry.path()).value_or("");
        return contents;
    };

    EXPECT_EQ(drawFresh(), compiledHere) << "compiled, and kept";
    const std::map<std::string, std::string> kept = files();
    // The check also makes sure that there are three different files to damage below.
    ASSERT_GE(kept.size(), 4u) << "the particles', the UI's, the shadows' and the sky's at least";
    {
        Log::Capture log;
        EXPECT_EQ(drawFresh(), compiledHere) << "linked from the kept binaries";
        EXPECT_TRUE(log.lines(Log::Level::Warning).empty());
        // The contents are compared as well as the names, so a file rewritten with other bytes
        // would be noticed.
        EXPECT_EQ(files(), kept) << "nothing stored again";
    }

    // Damaged three ways: not our file, cut short, and a binary whose bytes changed.
    auto it = kept.begin();
    const std::string first = (it++)->first, second = (it++)->first, third = (it++)->first;
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
    };
    write(first, "not a program at all");
    // 24 bytes keep the 19 of the heading line and cut the file off just after it, so the heading
    // alone cannot vouch for the rest.
    write(second, kept.at(second).substr(0, 24));
    std::string flipped = kept.at(third);
    // Inverting the second half keeps the heading and the length intact, so the damage shows in
    // the contents alone.
    for (size_t i = flipped.size() / 2; i < flipped.size(); ++i) flipped[i] = char(~flipped[i]);
    write(third, flipped);
    {
        Log::Capture log;
        EXPECT_EQ(drawFresh(), compiledHere) << "the damaged ones compiled instead";
        EXPECT_FALSE(log.lines().empty()) << "the damage is logged";
    }
    // The replaced files are checked by their heading, not against the old bytes, since a program
    // compiled again need not give the same binary.
    const std::map<std::string, std::string> mended = files();
    EXPECT_EQ(mended.size(), kept.size());
    for (const std::string& name : {first, second, third})
        EXPECT_EQ(mended.at(name).rfind("stuntcar program 1\n", 0), 0u) << name << " replaced";
    // One more renderer shows that the replacements are usable and not just present: it must load
    // them without a warning.
    Log::Capture log;
    EXPECT_EQ(drawFresh(), compiledHere);
    EXPECT_TRUE(log.lines(Log::Level::Warning).empty()) << "the replacements load";
}

}  // namespace
}  // namespace sc::test
