#include "vehicle/inputs.h"

namespace sc {

void Inputs::OnEnable() {
    Instance = this;
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->AddListener(*this, &Inputs::HandleUserEarnedReward);
}

void Inputs::OnDisable() {
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->RemoveListener(*this, &Inputs::HandleUserEarnedReward);
}

void Inputs::HandleUserEarnedReward(std::string rewardInfo) {
    if (rewardInfo == "LevelRespawn") RespawnPlayer();
}

void Inputs::RespawnPlayer() { ++respawnsAsked; }

void Inputs::Describe(Fields<Inputs>& f) {
    f.add("OnUserEarnedRewardEvent", &Inputs::OnUserEarnedRewardEvent);
    f.op("RespawnPlayer", &Inputs::RespawnPlayer);
}

}  // namespace sc
