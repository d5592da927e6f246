#pragma once
// What a run's summary tells about the scenes and the services.

#include <nlohmann/json.hpp>

namespace sc {

class SceneLoadRecorder;

/// Adds "scenes" ([{"scene", "t"}], each load), "ads" ([{"format", "t"}], each advert shown)
/// and "analytics_events" (events sent) to summary.
void AddServicesSummary(nlohmann::ordered_json& summary, const SceneLoadRecorder& scenes);

}  // namespace sc
