#include "core/checkpoint_controller.h"

#include "platform/engine/log.h"

namespace sc {

void CheckpointController::Awake() { Instance = this; }

void CheckpointController::SaveCheckpointManual(Vec3 position) {
    LastCheckPointPosition = position;
    Log::Info("{0}Checkpoint position Saving Manually: {1}", position, LastCheckPointPosition);
}

void CheckpointController::Describe(Fields<CheckpointController>& f) {
    f.add("LastCheckPointPosition", &CheckpointController::LastCheckPointPosition);
}

}  // namespace sc
