/*
 * Funnels two events into one tally by kind name: hazard hits arrive with their name, while prop
 * hits pass only for the hydraulic press, which is counted under its hazard name.
 */
#include "app/hazard_hit_recorder.h"

#include "hazards/hazard_kind.h"

namespace sc {

void HazardHitRecorder::Listen(OnHazardHit& hazards, OnUserHitObstacle& props) {
    hazards_ = &hazards;
    props_ = &props;
    hazards.AddListener(*this, &HazardHitRecorder::HandleHazardHit);
    props.AddListener(*this, &HazardHitRecorder::HandlePropHit);
}

void HazardHitRecorder::OnDestroy() {
    if (hazards_) hazards_->RemoveListener(*this, &HazardHitRecorder::HandleHazardHit);
    if (props_) props_->RemoveListener(*this, &HazardHitRecorder::HandlePropHit);
}

// The press is a breakable prop; its hits come as prop hits.
void HazardHitRecorder::HandlePropHit(PropType prop) {
    if (prop == PropType::HydraulicPress) HandleHazardHit(std::string(EnumName(HazardKind::HydraulicPress)));
}

nlohmann::ordered_json HazardHitRecorder::ToJson() const {
    // Starting from an object makes a run without hits give {} instead of null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [kind, count] : hits_) out[kind] = count;
    return out;
}

}  // namespace sc
