/*
 * Checks the analytics services against files in a temporary directory: the event log, the remote
 * configuration and the crash report. Most tests construct the services from adjusted settings,
 * make a request, move the service clock by hand and then look at the callback or the file.
 * Settings are changed before the services that take them are built. The crash test instead lets a
 * child process die and reads the report it leaves behind.
 */
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/analytics/analytics_services.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/temp_dir.h"

namespace sc {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        Resources::SetRoot(STUNTCAR_ASSETS);
        ServiceClock::SetLockstep(true);
        ServiceClock::Advance(0);
        // Both files live in a directory made for this test, so leftovers from another run cannot
        // affect the result.
        settings.analytics.eventsFile = dir.path() / "events.jsonl";
        settings.remoteConfig.overrideFile = dir.path() / "remote_config.json";
    }
    ~AnalyticsTest() override { ServiceClock::SetLockstep(false); }

    std::vector<nlohmann::json> EventLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream file(settings.analytics.eventsFile);
        for (std::string line; std::getline(file, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    Log::Capture quiet;
    test::TempDir dir;
    AnalyticsServices::Settings settings;
};

TEST_F(AnalyticsTest, EventsAreJsonLinesWrittenOnlyOnceCollectionIsOn) {
    AnalyticsServices services(settings);
    // An event logged before collection is on is lost, not kept for later. That is why three calls
    // give two lines and a count of 2.
    services.analytics.LogEvent("dropped");
    services.analytics.SetCollectionEnabled(true);
    services.analytics.LogEvent("Level_3_CheckPoint", {{"Beach_CheckPoint_Level", "CheckPoint_2"}});
    // The byte 0xff cannot occur in UTF-8, and the JSON library by default throws when asked to
    // write such text, so the logger has to deal with it first.
    services.analytics.LogEvent("bad \xff text");
    ServiceClock::Advance(0.1);
    const auto lines = EventLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Level_3_CheckPoint");
    EXPECT_EQ(lines[0]["parameters"]["Beach_CheckPoint_Level"], "CheckPoint_2");
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_TRUE(lines[1].is_object()) << "a name that is not UTF-8 still makes a line";
    EXPECT_EQ(services.analytics.eventsLogged(), 2);
}

TEST_F(AnalyticsTest, DependencyCheckAnswersOnTheServiceThreadAfterItsTime) {
    settings.analytics.dependencyStatus = DependencyStatus::UnavailableUpdating;
    AnalyticsServices services(settings);
    std::optional<DependencyStatus> answer;
    services.analytics.CheckDependencies([&](DependencyStatus status) { answer = status; });
    ServiceClock::Advance(0.05);
    // There is no answer at 0.05 seconds, so the callback did not run inside the call that asked
    // for it.
    EXPECT_FALSE(answer);
    ServiceClock::Advance(0.1);
    EXPECT_EQ(answer, DependencyStatus::UnavailableUpdating);

    settings.analytics.checkFailsToStart = true;
    AnalyticsServices broken(settings);
    // A check that cannot start throws from the call itself, so no callback is needed here.
    EXPECT_THROW(broken.analytics.CheckDependencies({}), std::runtime_error);
}

// What a fetch and activate of each configuration file leave as the active values.
TEST_F(AnalyticsTest, RemoteConfigReadsTheOverrideElseTheShippedDefaults) {
    struct Case {
        const char* file;  // nullptr: no override file
        bool fetched;
        std::string devicesModules;
    };
    // No override file and an empty one are different cases: the first gives the shipped defaults,
    // the second a failed fetch and no value. An object in the file is turned into compact text,
    // so the space after the colon goes, while a value that is already a string keeps its spacing.
    const Case cases[] = {
        {nullptr, true, R"({"Mediatek MT6761":"false","Mediatek MT6762":"false"})"},
        {R"({"devices_modules": {"Chip A": "true"}, "ratio": 2.5, "on": "TRUE"})", true,
         R"({"Chip A":"true"})"},
        {R"({"devices_modules": "{\"Chip B\": \"true\"}"})", true, R"({"Chip B": "true"})"},
        {"", false, ""},
        {"[1, 2]", false, ""},
        {"{ broken", false, ""},
    };
    double now = 0;  // the service clock runs on from case to case
    for (const Case& c : cases) {
        // The file of the previous case has to go, or a case without one would read it. Removing a
        // file that does not exist is not an error.
        std::filesystem::remove(settings.remoteConfig.overrideFile);
        if (c.file) {
            ASSERT_TRUE(WriteAllTextAtomic(settings.remoteConfig.overrideFile, c.file));
        }
        // New services for each case keep the values activated in one case from showing up in the
        // next.
        AnalyticsServices services(settings);
        std::optional<bool> fetched;
        services.remoteConfig.FetchAsync(0, [&](bool ok) { fetched = ok; });
        // The total carries over: the first case passes 0.4 and 0.6, the second 1.0 and 1.2.
        ServiceClock::Advance(now += 0.4);
        EXPECT_FALSE(fetched) << "the fetch takes its time";
        ServiceClock::Advance(now += 0.2);
        EXPECT_EQ(fetched, c.fetched) << (c.file ? c.file : "(none)");
        // Activation is requested after a failed fetch too, and must then leave the value empty.
        services.remoteConfig.ActivateAsync({});
        ServiceClock::Advance(now);
        EXPECT_EQ(services.remoteConfig.GetValue("devices_modules").text, c.devicesModules)
            << (c.file ? c.file : "(none)");
        EXPECT_EQ(services.remoteConfig.info().status,
                  c.fetched ? LastFetchStatus::Success : LastFetchStatus::Failure);
    }
}

TEST(RemoteConfigValue, TypedReadsFallBackToZero) {
    EXPECT_TRUE(ConfigValue{"TRUE"}.AsBool());
    EXPECT_TRUE(ConfigValue{"1"}.AsBool());
    EXPECT_FALSE(ConfigValue{"yes"}.AsBool());
    EXPECT_EQ(ConfigValue{"42"}.AsLong(), 42);
    // The whole text has to be a number; leading digits alone do not count, so "42x" gives 0 and
    // not 42.
    EXPECT_EQ(ConfigValue{"42x"}.AsLong(), 0);
    EXPECT_DOUBLE_EQ(ConfigValue{"2.5"}.AsDouble(), 2.5);
    EXPECT_DOUBLE_EQ(ConfigValue{""}.AsDouble(), 0);
}

TEST(CrashReportDeathTest, AFatalSignalWritesTheKeysTheSignalAndABacktrace) {
    // The other style runs the test again from its start in the child, which would then make a
    // temporary directory of its own.
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes where the parent reads
    test::TempDir dir;
    const auto report = dir.path() / "crash_report.txt";
    // The block runs in a child process, so the keys set there never exist in the parent and only
    // the file carries them over. The child must also end by the signal itself: a reporter that
    // wrote its file and then exited normally would fail this check.
    EXPECT_EXIT(
        {
            CrashReporter::Install(report);
            CrashReporter::SetCustomKey("Application_State", "GamePlay");
            CrashReporter::SetCustomKey("Admob_Interstitial", "Opened_12/24/2026 17:05:09");
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    // A missing report becomes empty text, so the searches below fail with a message instead of
    // reading an absent value.
    const std::string text = ReadAllText(report).value_or("");
    EXPECT_NE(text.find("signal: 11 (SEGV)"), std::string::npos) << text;
    EXPECT_NE(text.find("Application_State = GamePlay"), std::string::npos) << text;
    EXPECT_NE(text.find("Admob_Interstitial = Opened_12/24/2026 17:05:09"), std::string::npos);
    EXPECT_NE(text.find("backtrace:\n"), std::string::npos);
}

}  // namespace
}  // namespace sc
