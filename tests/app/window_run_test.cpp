/*
 * Runs the real stuntcar binary with and without a window and judges it by its exit code, its
 * output and the files it writes. RunPlayer starts it as a player would, under a controlled set of
 * display variables, while RunHeadless covers the headless side. The tests go through the
 * fallbacks to the headless run, drawing on SDL's offscreen driver, scripted presses and
 * screenshots. Those that need to draw look at DrawsOffscreen first and skip where no graphics
 * device can be made, before they judge the exit code.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

// Runs stuntcar as a player would, without --headless, in the environment `env` ("A=1 B=2").
HeadlessRun RunPlayer(const std::string& env, const std::string& args,
                      const std::filesystem::path& dataDir) {
    const auto outputFile = dataDir / "output.txt";
    // The display variables of the machine running the tests are removed first, so a desktop
    // session cannot change the result. The assignments in env come after the removals and can
    // therefore set SDL_VIDEODRIVER again. Errors are sent to the same file as normal output,
    // since the tests search both.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env +
                                " " + STUNTCAR_BINARY + " --data-dir '" + dataDir.string() + "' " +
                                args + " > '" + outputFile.string() + "' 2>&1";
    HeadlessRun run;
    const int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code. -1 stands for a command that did not end
    // by exiting, which no expected code matches.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadAllText(outputFile).value_or("");
    return run;
}

// The common start of the arguments: the tests' own assets and a small scene, to which each test
// adds its time limit and options.
const std::string kTestLevel =
    std::string("--assets '") + STUNTCAR_TEST_ASSETS + "' --scene RenderTest";

// Goes by the program's own message, so it is true of a run that failed for another reason; the
// exit code check that follows catches that.
bool DrawsOffscreen(const HeadlessRun& run) {
    return run.output.find("cannot draw") == std::string::npos;
}

TEST(WindowRun, WithoutADisplayThePlayerIsToldOnceAndTheHeadlessRunPlays) {
    const auto dir = FreshDataDir("no-display");
    // The empty environment leaves both display variables and the SDL driver unset.
    const HeadlessRun run = RunPlayer("", kTestLevel + " --max-seconds 0.5", dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(
                  "stuntcar: no display (DISPLAY and WAYLAND_DISPLAY are not set); playing the "
                  "headless autopilot run instead\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"frames\":"), std::string::npos) << "the headless run's summary";
}

TEST(WindowRun, AWindowOnTheOffscreenDriverPlaysAndWritesItsLastFrame) {
    const auto dir = FreshDataDir("window");
    const auto png = dir / "last.png";
    const auto summary = dir / "summary.json";
    const HeadlessRun run = RunPlayer(
        "SDL_VIDEODRIVER=offscreen",
        kTestLevel + " --max-seconds 0.3 --size 320x200 --screenshot '" + png.string() +
            "' --summary '" + summary.string() + "'",
        dir);
    // Has to come before the exit code check, or a machine without EGL would report a failure
    // instead of a skip.
    if (!DrawsOffscreen(run)) GTEST_SKIP() << "no EGL device could be created: " << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stuntcar: drawing with OpenGL"), std::string::npos) << run.output;
    ASSERT_TRUE(std::filesystem::exists(png)) << run.output;
    // A size above 1000 bytes rules out a file that was created but left empty or nearly so.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    const auto written = nlohmann::json::parse(ReadAllText(summary).value_or(""), nullptr, false);
    ASSERT_TRUE(written.is_object()) << run.output;
    // More than one frame shows that the window kept playing after its first picture.
    EXPECT_GT(written["frames"].get<int>(), 1);
    EXPECT_GT(written["first_frame_seconds"].get<double>(), 0);
    EXPECT_GT(written["fps"].get<double>(), 0);
}

// Scripted presses are carried out in the window too (benchmarks drive the car with them).
TEST(WindowRun, PressesAreCarriedOutInTheWindowAtTheirMoment) {
    const auto dir = FreshDataDir("window-presses");
    // The run ends at 0.4 s, so the press at 0.1 falls inside it and the one at 9 does not.
    // Neither needs to succeed: the complaint about the unknown operation is the evidence that a
    // press was tried.
    const HeadlessRun run = RunPlayer("SDL_VIDEODRIVER=offscreen",
                                      kTestLevel + " --max-seconds 0.4 --size 320x200"
                                                   " --press Camera.Zoom@0.1 --press Light.Dim@9",
                                      dir);
    if (!DrawsOffscreen(run)) GTEST_SKIP() << "no EGL device could be created: " << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Press: Camera has no operation Zoom"), std::string::npos)
        << "the press due at 0.1 s was tried: " << run.output;
    EXPECT_EQ(run.output.find("operation Dim"), std::string::npos) << "the one due after the run was not";
}

TEST(WindowRun, WithoutOpenGl33ThePlayerIsToldWhatWasFoundAndTheHeadlessRunPlays) {
    const auto dir = FreshDataDir("old-gl");
    // Mesa can be told to offer no more than OpenGL 3.0, as an old driver would.
    const HeadlessRun run = RunPlayer("SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.0",
                                      kTestLevel + " --max-seconds 0.1", dir);
    // Without the offscreen driver the program stops at the missing display and never gets to ask
    // for an OpenGL version, so there is nothing to check.
    if (run.output.find("stuntcar: no display") != std::string::npos)
        GTEST_SKIP() << "no offscreen video driver here: " << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stuntcar: OpenGL 3.3 core is needed; found OpenGL 3.0"),
              std::string::npos)
        << run.output;
    // Starts at the semicolon because the text between the version and this ending is left open.
    EXPECT_NE(run.output.find("; playing the headless autopilot run instead\n"), std::string::npos)
        << run.output;
}

TEST(WindowRun, AHeadlessRunDrawsItsScreenshotOffscreen) {
    const auto dir = FreshDataDir("headless-shot");
    const auto png = dir / "shot.png";
    const HeadlessRun run = RunHeadless(
        kTestLevel + " --max-seconds 0.2 --size 200x100 --screenshot '" + png.string() + "'", dir);
    if (!DrawsOffscreen(run)) GTEST_SKIP() << "no EGL device could be created: " << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The size in the message must be the one asked for with --size.
    EXPECT_NE(run.output.find("Screenshot: " + png.string() + " (200x100)"), std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(png));
    // 0.2 s at 60 frames a second is 12 frames.
    EXPECT_EQ(run.summary["frames"], 12) << "drawing the screenshot does not change the run";
    EXPECT_GT(run.summary["first_frame_seconds"].get<double>(), 0) << "the screenshot's frame";
    EXPECT_GT(run.summary["fps"].get<double>(), 0);
}

TEST(WindowRun, AHeadlessRunLeavesOutWhatOnlyAScreenshotWouldShowAndPlaysTheSame) {
    const auto dir = FreshDataDir("headless-same");
    const std::string level = "--level Desert:2 --car 2 --autopilot --max-seconds 4";
    // Same level, car and time limit as the run below; the screenshot options are the one
    // difference between the two.
    const HeadlessRun plain = RunHeadless(level, dir);
    const HeadlessRun drawn =
        RunHeadless(level + " --size 64x36 --screenshot '" + (dir / "shot.png").string() + "'", dir);
    if (!DrawsOffscreen(drawn)) GTEST_SKIP() << "no EGL device could be created: " << drawn.output;
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    // The hashes stand for the whole state of the car and the bodies, so they can reveal a drift
    // too small to show in the distance.
    for (const char* key : {"car_state_hash", "body_state_hash", "distance", "frames"})
        EXPECT_EQ(plain.summary[key], drawn.summary[key]) << key;
}

TEST(WindowRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const auto dir = FreshDataDir("bad-shot");
    const HeadlessRun run =
        RunHeadless(kTestLevel + " --max-seconds 0.1 --screenshot /no/such/folder/x.png", dir);
    if (!DrawsOffscreen(run)) GTEST_SKIP() << "no EGL device could be created: " << run.output;
    // Exactly 1, the program's own failure code; -1 would mean that it did not exit by itself.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Screenshot: cannot write /no/such/folder/x.png"), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace sc::test
