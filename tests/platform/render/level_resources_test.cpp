/*
 * Checks that a level's material and texture leave the resource cache and the GPU with the level,
 * and that the next level shows its own. The fixture writes textures, materials and scenes to a
 * temporary folder and points Resources there. Play then loads a level, runs a frame, draws and
 * reads the pixels back. The test judges each level by its centre pixel, the renderer's texture
 * count and weak pointers into the cache.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/render/material.h"
#include "platform/render/png_writer.h"
#include "render_scene.h"

namespace sc::test {
namespace {

// Two levels, each a box in its own textured material before the camera, and a level with
// nothing textured; the textures are one colour each, lit evenly and fully.
class LevelResourcesTest : public RenderScene {
protected:
    LevelResourcesTest() {
        folder_ = std::filesystem::temp_directory_path() / "stuntcar-level-resources-test";
        // Clears whatever an interrupted run left behind, since the destructor's cleanup would not
        // have happened then.
        std::filesystem::remove_all(folder_);
        for (const char* sub : {"textures", "materials", "scenes"})
            std::filesystem::create_directories(folder_ / sub);
        WriteLevel("red", {255, 0, 0, 255});
        WriteLevel("blue", {0, 0, 255, 255});
        Write("scenes/plain.json", R"({ "name": "Plain", "children": [ )" + CameraText() + " ] }");
        // The base constructor has already set the root to the test assets, so this must come
        // after it to take effect.
        Resources::SetRoot(folder_);
        // The base class saved the fog and ambient values before this body runs and puts them back
        // in its destructor, so they can be changed freely here.
        RenderSettings::fog = false;
        RenderSettings::ambientSkyColor = RenderSettings::ambientEquatorColor =
            RenderSettings::ambientGroundColor = Color{1, 1, 1, 1};
        engine.scenes().SetBuildList(
            {{"Red", "scenes/red"}, {"Blue", "scenes/blue"}, {"Plain", "scenes/plain"}});
    }
    ~LevelResourcesTest() override { std::filesystem::remove_all(folder_); }

    static std::string CameraText() {
        return R"({ "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5],
                    "components": [ { "type": "Camera", "fieldOfView": 60 } ] })";
    }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(folder_ / path) << text;
    }
    void WriteLevel(const std::string& name, std::array<uint8_t, 4> colour) {
        FramePixels pixels;
        pixels.width = pixels.height = 4;
        // One RGBA group for each of the 4 x 4 = 16 pixels, 64 bytes in all.
        for (int i = 0; i < 16; ++i) pixels.rgba.insert(pixels.rgba.end(), colour.begin(), colour.end());
        // A failed assertion returns from this function only, before the material and scene are
        // written; the constructor carries on.
        ASSERT_TRUE(WritePng(folder_ / "textures" / (name + ".png"), pixels));
        Write("materials/" + name + ".json", R"({ "texture": "textures/)" + name + R"(.png" })");
        Write("scenes/" + name + ".json", R"({ "name": ")" + name + R"(", "children": [ )" +
                                              CameraText() + R"(,
            { "name": "Box", "components": [ { "type": "MeshRenderer", "shape": "Box",
              "size": [6, 6, 1], "static": true, "material": "asset:materials/)" +
                                              name + R"(.json" } ] } ] })");
    }

    // Loads a level of the build list as the game does, then draws it.
    FramePixels Play(int level) {
        EXPECT_TRUE(engine.scenes().LoadScene(level));
        engine.Frame(1.0 / 60);  // the frame that unloads the last level releases its assets
        Device()->Render();
        FramePixels pixels;
        EXPECT_TRUE(Device()->ReadPixels(pixels));
        return pixels;
    }
    // The box is centred in front of the camera, so the middle pixel falls on it.
    static uint32_t Centre(const FramePixels& pixels) {
        return pixels.At(pixels.width / 2, pixels.height / 2);
    }
    // Red is the top byte and blue the second lowest. Pure red gives 255 > 0 + 40, while a grey or
    // white pixel fails both this and Bluish.
    static bool Reddish(uint32_t pixel) { return (pixel >> 24) > ((pixel >> 8) & 255) + 40; }
    static bool Bluish(uint32_t pixel) { return ((pixel >> 8) & 255) > (pixel >> 24) + 40; }

    std::filesystem::path folder_;
};

TEST_F(LevelResourcesTest, ALevelsMaterialsAndTexturesGoWithItAndTheNextLevelShowsItsOwn) {
    // Has to come first, because Device() is null without a context and the calls below
    // dereference it.
    SKIP_WITHOUT_DEVICE();
    Resources::ReleaseUnused();  // what earlier tests left in the cache
    Device()->Render();
    // The device is shared by the whole program, so the counts below are relative to this one.
    const int before = Device()->stats().textures;
    EXPECT_TRUE(Reddish(Centre(Play(0))));
    EXPECT_EQ(Device()->stats().textures, before + 1);
    // Weak pointers watch the assets without keeping them alive; a shared pointer held here would
    // itself stop the release.
    std::weak_ptr<const Material> red = Resources::Load<Material>("materials/red.json");
    std::weak_ptr<const Texture> redTexture = red.lock()->texture;

    EXPECT_TRUE(Bluish(Centre(Play(1)))) << "the next level's texture, not a stale copy";
    EXPECT_TRUE(red.expired()) << "the cache let go of the last level's material";
    EXPECT_TRUE(redTexture.expired()) << "and of the texture only that material held";
    EXPECT_EQ(Device()->stats().textures, before + 1) << "the GPU copy went with it";

    EXPECT_TRUE(Reddish(Centre(Play(0)))) << "a level played again loads its texture again";
    Play(2);
    EXPECT_EQ(Device()->stats().textures, before) << "nothing textured is left on the GPU";
}

}  // namespace
}  // namespace sc::test
