/*
 * Connects checkpoint events to the stored respawn point. Added events grow the list and hand out
 * numbers; crossed events overwrite LastCheckPointPosition, which GetCheckPointPosition returns,
 * for example to the camera when it moves back. Both events are heard only while the component is
 * enabled.
 */
#include "core/checkpoint_controller.h"

#include "core/checkpoint.h"
#include "platform/engine/log.h"

namespace sc {

void CheckpointController::Awake() { Instance = this; }

void CheckpointController::OnEnable() {
    if (OnCheckPointCrossedEvent)
        OnCheckPointCrossedEvent->AddListener(*this, &CheckpointController::HandleOnCheckPointCrossedEvent);
    if (OnCheckPointAddedEvent)
        OnCheckPointAddedEvent->AddListener(*this, &CheckpointController::HandleOnCheckPointAddedEvent);
}

void CheckpointController::OnDisable() {
    if (OnCheckPointCrossedEvent)
        OnCheckPointCrossedEvent->RemoveListener(*this,
                                                 &CheckpointController::HandleOnCheckPointCrossedEvent);
    if (OnCheckPointAddedEvent)
        OnCheckPointAddedEvent->RemoveListener(*this,
                                               &CheckpointController::HandleOnCheckPointAddedEvent);
}

void CheckpointController::SaveCheckpointManual(Vec3 position) {
    // Writes the same field as a crossing does, so whichever save comes last wins.
    LastCheckPointPosition = position;
    Log::Info("{0}Checkpoint position Saving Manually: {1}", position, LastCheckPointPosition);
}

Vec3 CheckpointController::GetCheckPointPosition() const {
    Log::Info("Checkpoint position returning: {0}", LastCheckPointPosition);
    // Until something has been saved this is the field's initial value, the world origin unless
    // the registered field was given another.
    return LastCheckPointPosition;
}

void CheckpointController::HandleOnCheckPointAddedEvent(Checkpoint& checkpoint) {
    LevelCheckPoints.emplace_back(checkpoint);
    // Numbered after the append, so the list size is the number: the first checkpoint gets 1, the
    // third 3.
    checkpoint.SetCheckPointID(static_cast<int>(LevelCheckPoints.size()));
}

void CheckpointController::HandleOnCheckPointCrossedEvent(Checkpoint& checkpoint) {
    // The position is copied at the moment of crossing; moving the checkpoint afterwards does not
    // move the respawn point.
    SaveCheckpoint(checkpoint.transform().position());
}

void CheckpointController::SaveCheckpoint(Vec3 position) {
    LastCheckPointPosition = position;
    Log::Info("{0}Checkpoint position Saving: {1}", position, LastCheckPointPosition);
}

void CheckpointController::Describe(Fields<CheckpointController>& f) {
    f.add("LevelCheckPoints", &CheckpointController::LevelCheckPoints)
        .add("LastCheckPointPosition", &CheckpointController::LastCheckPointPosition)
        .add("OnCheckPointCrossedEvent", &CheckpointController::OnCheckPointCrossedEvent)
        .add("OnCheckPointAddedEvent", &CheckpointController::OnCheckPointAddedEvent);
}

}  // namespace sc
