#pragma once
// Runs the stuntcar binary as a child process, the way a player or CI starts it, and measures
// it from the outside: wall time from spawn to exit, peak resident memory, and its JSON summary.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace sc::bench {

struct ProcessRun {
    int exitCode = -1;
    double wallSeconds = 0;    ///< spawn to exit
    double peakResidentMB = 0; ///< the child's largest resident set
    nlohmann::json summary;    ///< null when it wrote none
};

/// A fresh folder under $TMPDIR (or /tmp) for one benchmark's files.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/stuntcar-" + name + "-XXXXXX";
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

/// Runs `binary args... --data-dir FOLDER --summary FOLDER/summary.json`, its output into
/// FOLDER/output.txt, with `environment` ("NAME=value") added to this process's own.
inline ProcessRun RunStuntcar(const std::string& binary, std::vector<std::string> args,
                              const std::filesystem::path& folder,
                              const std::vector<std::string>& environment = {}) {
    const auto summaryFile = folder / "summary.json";
    std::filesystem::remove(summaryFile);
    args.insert(args.begin(), binary);
    for (const std::string& flag :
         {std::string("--data-dir"), folder.string(), std::string("--summary"), summaryFile.string()})
        args.push_back(flag);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string output = (folder / "output.txt").string();
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);

    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakResidentMB = usage.ru_maxrss / 1024.0;
    std::ifstream in(summaryFile);
    std::stringstream text;
    text << in.rdbuf();
    run.summary = nlohmann::json::parse(text.str(), nullptr, false);
    if (run.summary.is_discarded()) run.summary = nullptr;
    return run;
}

inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace sc::bench
