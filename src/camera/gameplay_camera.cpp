/*
 * Each late update passes the unscaled frame time and the current game state to Follow, which
 * recomputes the orbit from the target and writes the transform. Follow also stores targpos, which
 * SetInitialProperties falls back on when no target is set. The impulse and reset methods only
 * change the two speeds, so their effect shows at the next follow step. Follows decides both
 * whether the camera moves and which far clip distance applies.
 */
#include "camera/gameplay_camera.h"

#include "core/checkpoint_controller.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace sc {
namespace {

constexpr float kNearFarClip = 1500;  // metres, while the level moves
constexpr float kStillFarClip = 10;   // metres, on paused and end screens: almost nothing drawn
constexpr float kResetMoveSpeedDelay = 2;  // seconds of game time after an impulse
const Vec3 kInitialSideOffset{-1000, 0, 0};
const Vec3 kRespawnOffset{-10, 10, -10};

}  // namespace

void GameplayCamera::Awake() {
    _camera = GetComponent<Camera>();
    if (!_camera) Log::Warning("GameplayCamera: {0} has no Camera to set the view of", name());
    // An assigned camTransform is kept; only an empty one falls back to this object's transform.
    if (!camTransform) camTransform = &transform();
}

void GameplayCamera::LateUpdate() {
    const GameManager* game = GameManager::Instance.get();
    if (!game) return;
    Follow(Time::unscaledDeltaTime(), game->GetGameState());
}

bool GameplayCamera::Follows(GameState state) {
    return state == GameState::CutScene || state == GameState::GamePlay ||
           state == GameState::PreComplete || state == GameState::PreFail;
}

float GameplayCamera::WrapAndClampPitch(float pitch, float minimum, float maximum) {
    // One turn at most is removed before the clamp: with limits -90 and 90, 370 becomes 10, while
    // 800 becomes 440 and is then clamped to 90.
    if (pitch < -360) pitch += 360;
    if (pitch > 360) pitch -= 360;
    return Mathf::Clamp(pitch, minimum, maximum);
}

Vec3 GameplayCamera::OrbitOffset(float pitch, float yaw, float distance) {
    // Pitch shortens the horizontal radius: pitch 11, yaw -32 and distance 15 give about 14.7 m,
    // that is x 7.8 and z -12.5. The y part is dropped because Follow handles height separately.
    const Vec3 direction = Euler(Vec3(pitch, yaw, 0)) * Vec3(0, 0, -1);
    return Vec3(direction.x * distance, 0, direction.z * distance);
}

void GameplayCamera::Follow(float unscaledDeltaTime, GameState state) {
    if (!target || !Follows(state)) return;
    const Vec3 targetPosition = target->position();
    targpos = targetPosition + targetoffset;
    rotationXAxis = WrapAndClampPitch(rotationXAxis, yMinLimit, yMaxLimit);

    Transform& self = transform();
    const Vec3 current = self.position();
    const Vec3 orbit = OrbitOffset(rotationXAxis, rotationYAxis, distance);
    // Clamped so that a long frame lands on the wanted height instead of passing it. At moveSpeed
    // 1 a 0.02 s frame closes 2% of the gap; at 0 the height holds.
    const float ease = Mathf::Clamp01(moveSpeed * unscaledDeltaTime);
    // Only y is eased; x and z are set outright. Height is measured from the bare target position,
    // so targetoffset.y shifts the point looked at but not the camera's height.
    const Vec3 next(targpos.x + orbit.x,
                    current.y + (targetPosition.y + height - current.y) * ease,
                    targpos.z + orbit.z);
    self.SetPosition(next);

    if (DisableRotation) return;
    // Aimed from the new position, not the old one, so the view matches where the camera now
    // stands.
    const Quat look = LookRotation(targpos - next);
    if (TryLookAt)
        self.SetRotation(look);
    else
        self.SetRotation(Slerp(self.rotation(), look, Mathf::Clamp01(lookSpeed * unscaledDeltaTime)));
}

void GameplayCamera::ApplyForceMoveSpeed(float /*resetTime*/) {
    lookSpeed = 10;
    moveSpeed = 0;
    // The method is named by string, so the name must stay the same as the one registered in
    // Describe.
    Invoke("ResetMoveSpeed", kResetMoveSpeedDelay);
}

void GameplayCamera::ResetMoveSpeed() {
    lookSpeed = 10;
    moveSpeed = 1;
}

void GameplayCamera::SetInitialProperties(bool shakeCamera) {
    if (!shakeCamera) shakeAmount = 0;
    Transform& moved = camTransform ? *camTransform : transform();
    const Vec3 from = target ? target->position() : targpos;
    moved.SetLocalPosition(from + kInitialSideOffset + Random::insideUnitSphere() * shakeAmount);
}

float GameplayCamera::FarClipFor(GameState state) {
    return Follows(state) ? kNearFarClip : kStillFarClip;
}

void GameplayCamera::UpdateCameraFarView(GameState _state) {
    if (_camera) _camera->farClipPlane = FarClipFor(_state);
}

void GameplayCamera::RevertCameraPosition() {
    const CheckpointController* checkpoints = CheckpointController::Instance.get();
    if (!checkpoints) {
        Log::Warning("GameplayCamera: no checkpoint controller to move the camera to");
        return;
    }
    // A checkpoint at (0, 0, 200) puts the camera at (-10, 10, 190).
    transform().SetLocalPosition(checkpoints->GetCheckPointPosition() + kRespawnOffset);
}

void GameplayCamera::Describe(Fields<GameplayCamera>& f) {
    f.add("target", &GameplayCamera::target)
        .add("distance", &GameplayCamera::distance)
        .add("yMinLimit", &GameplayCamera::yMinLimit)
        .add("yMaxLimit", &GameplayCamera::yMaxLimit)
        .add("rotationYAxis", &GameplayCamera::rotationYAxis)
        .add("rotationXAxis", &GameplayCamera::rotationXAxis)
        .add("targetoffset", &GameplayCamera::targetoffset)
        .add("lookSpeed", &GameplayCamera::lookSpeed)
        .add("moveSpeed", &GameplayCamera::moveSpeed)
        .add("shakeAmount", &GameplayCamera::shakeAmount)
        .add("height", &GameplayCamera::height)
        .add("camTransform", &GameplayCamera::camTransform)
        .add("TryLookAt", &GameplayCamera::TryLookAt)
        .add("DisableRotation", &GameplayCamera::DisableRotation);
    f.op("ResetMoveSpeed", &GameplayCamera::ResetMoveSpeed)
        .op("RevertCameraPosition", &GameplayCamera::RevertCameraPosition);
}

}  // namespace sc
