#pragma once
// The JSON summary a run leaves for tests, benchmarks and CI.

#include <string>

#include <nlohmann/json.hpp>

namespace sc {

/// Writes the summary to `target`: a file path, or "-" for standard output. Returns false and
/// logs when the file cannot be written.
bool WriteRunSummary(const nlohmann::ordered_json& summary, const std::string& target);

}  // namespace sc
