/*
 * Checks the log through two outlets: a Capture object that collects lines in memory and a file
 * opened with OpenFile. The capture sees lines for as long as it lives, while the file gets just
 * those logged between OpenFile and CloseFile. The last test logs from several threads and
 * inspects both outlets for lost or mixed lines.
 */
#include "platform/engine/log.h"

#include <fstream>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "temp_dir.h"

namespace sc {
namespace {

using testing::ElementsAre;

// A file that cannot be opened gives an empty list, because getline fails at once.
std::vector<std::string> FileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Log, LinesAreWrittenExactlyAsFormatted) {
    test::TempDir dir;
    const auto path = dir / "stuntcar.log";
    Log::Capture capture;
    Log::Info("before the file");
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("Level {0} loaded", 3);
    Log::Warning("CarController is NULL");
    // Placeholders format a bool as True and 0.5f as 0.5, which the expected text below relies on.
    Log::Error("{0} != {1}", true, 0.5f);
    Log::CloseFile();
    Log::Info("after the file");

    EXPECT_THAT(capture.lines(), ElementsAre("before the file", "Level 3 loaded",
                                             "CarController is NULL", "True != 0.5",
                                             "after the file"));
    // The filter selects one exact level: the Error line, though more severe, is left out.
    EXPECT_THAT(capture.lines(Log::Level::Warning), ElementsAre("CarController is NULL"));
    EXPECT_THAT(FileLines(path), ElementsAre("Level 3 loaded", "CarController is NULL",
                                             "True != 0.5"));

    ASSERT_TRUE(Log::OpenFile(path));  // a later run appends
    Log::Info("second run");
    Log::CloseFile();
    // Three lines from the first run plus one from the second; truncating on open would leave one.
    EXPECT_EQ(FileLines(path).size(), 4u);
    EXPECT_EQ(FileLines(path).back(), "second run");
}

TEST(Log, AFileThatCannotBeOpenedIsReported) {
    test::TempDir dir;
    Log::Capture capture;
    // The parent folder does not exist and OpenFile does not create it, so opening fails and the
    // log reports that itself.
    EXPECT_FALSE(Log::OpenFile(dir / "missing-folder" / "stuntcar.log"));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_THAT(capture.lines()[0], testing::StartsWith("Log: cannot open "));
}

// Services log from their own threads: no line may be lost, cut or mixed with another.
TEST(Log, ThreadsNeverInterleaveLines) {
    test::TempDir dir;
    const auto path = dir / "stuntcar.log";
    ASSERT_TRUE(Log::OpenFile(path));
    constexpr int kThreads = 4, kLines = 200;
    {
        Log::Capture capture;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t] {
                // The closing word "end" exposes a line whose tail was cut off.
                for (int i = 0; i < kLines; ++i) Log::Info("thread {0} line {1} {2}", t, i, "end");
            });
        // Threads must finish before the file is closed, or their late lines would miss it.
        for (auto& thread : threads) thread.join();
        Log::CloseFile();

        for (const auto& lines : {capture.lines(), FileLines(path)}) {
            // 4 threads times 200 lines gives 800 in each outlet.
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
            std::vector<int> next(kThreads, 0);
            for (const auto& line : lines) {
                int t = -1, i = -1;
                // Three characters read by %3s plus the terminating zero.
                char end[4] = {};
                ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d %3s", &t, &i, end), 3) << line;
                ASSERT_EQ(std::string(end), "end");
                // Threads may alternate freely, but the numbers of any one thread must count up
                // from 0 without gaps or repeats.
                ASSERT_EQ(i, next[t]++) << "thread " << t << " out of order";
            }
        }
    }
}

}  // namespace
}  // namespace sc
