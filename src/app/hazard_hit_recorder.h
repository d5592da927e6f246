#pragma once
// Counts the hazards the car met in a run, by kind, for the run's summary: what the hazards
// report (hammers, platforms, magnets, spikes, barrels, breaking structures) and the presses
// among the props the car hits. Lives on an object kept across scene loads.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_events.h"
#include "platform/engine/component.h"

namespace sc {

class HazardHitRecorder final : public Component {
public:
    /// Starts listening to the game's OnHazardHit and OnUserHitObstacle assets.
    void Listen(OnHazardHit& hazards, OnUserHitObstacle& props);
    void OnDestroy() override;

    /// Meetings so far by kind name ("Hammer": 2); kinds never met are left out.
    const std::map<std::string, int>& hits() const { return hits_; }
    /// The counts as the summary's "hazard_hits" object.
    nlohmann::ordered_json ToJson() const;

private:
    void HandleHazardHit(std::string kind) { ++hits_[kind]; }
    void HandlePropHit(PropType prop);

    OnHazardHit* hazards_ = nullptr;
    OnUserHitObstacle* props_ = nullptr;
    std::map<std::string, int> hits_;
};

}  // namespace sc
