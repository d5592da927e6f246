#pragma once
// Runs the stuntcar binary headless, the way CI and the benchmarks do, and reads its summary.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/engine/files.h"

namespace sc::test {

struct HeadlessRun {
    int exitCode = -1;
    nlohmann::json summary;  ///< null when the run wrote none
    std::string output;      ///< standard output and error of the run
};

/// A fresh data folder for one test, apart from every other test process on the machine.
inline std::filesystem::path FreshDataDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("stuntcar-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// Runs `stuntcar --headless ARGS --summary FILE` with the data folder `dataDir`.
inline HeadlessRun RunHeadless(const std::string& args, const std::filesystem::path& dataDir) {
    const auto summaryFile = dataDir / "summary.json";
    const auto outputFile = dataDir / "output.txt";
    std::filesystem::remove(summaryFile);
    const std::string command = std::string(STUNTCAR_BINARY) + " --headless --data-dir '" +
                                dataDir.string() + "' --summary '" + summaryFile.string() + "' " +
                                args + " > '" + outputFile.string() + "' 2>&1";
    HeadlessRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadAllText(outputFile).value_or("");
    if (const auto text = ReadAllText(summaryFile))
        run.summary = nlohmann::json::parse(*text, nullptr, false);
    return run;
}

}  // namespace sc::test
