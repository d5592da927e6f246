#pragma once
// The follow camera of the level. After every other per-frame update it orbits its target at a
// yaw, pitch and distance, eases its height toward the target's height plus `height`, and turns
// to look at the target. It runs on unscaled time, so a paused or slowed game still follows.
//
// The renderer draws the level through the Camera on the same object, which looks from this
// object's transform; the far clipping distance set here is that Camera's.

#include "core/base_component.h"
#include "core/game_state.h"
#include "platform/engine/math.h"

namespace sc {

class Camera;

class GameplayCamera final : public BaseComponent {
public:
    Ref<Transform> target;        ///< the point followed
    float distance = 15;          ///< orbit radius, metres (only its x and z part is used)
    float yMinLimit = -90;        ///< lowest pitch, degrees
    float yMaxLimit = 90;         ///< highest pitch, degrees
    float rotationYAxis = -32;    ///< yaw of the orbit, degrees; negative swings to +x
    float rotationXAxis = 11;     ///< pitch of the orbit, degrees
    Vec3 targetoffset{0};         ///< added to the target position, metres
    float lookSpeed = 10;         ///< turn rate when blending the rotation, per second
    float moveSpeed = 1;          ///< rate of the height easing, per second
    Vec3 targpos{0};              ///< the target position of the current frame
    float shakeAmount = 1000;     ///< radius of the start offset of SetInitialProperties, metres
    float height = 3.2f;          ///< height above the target, metres
    Ref<Transform> camTransform;  ///< moved by SetInitialProperties; the own transform if unset
    bool TryLookAt = true;        ///< look at the target at once instead of blending
    bool DisableRotation = false; ///< leave the rotation alone
    Ref<Camera> _camera;          ///< the engine camera on the same object

    void Awake() override;
    /// The follow step, in the game's state, once every frame's updates are done.
    void LateUpdate() override;

    /// One follow step of `unscaledDeltaTime` seconds while the game is in `state`.
    void Follow(float unscaledDeltaTime, GameState state);

    void SetTarget(Transform* targetTransform) { target = targetTransform; }
    /// Stops the height following after an impulse; ResetMoveSpeed runs 2 s later.
    void ApplyForceMoveSpeed(float resetTime);
    void ResetMoveSpeed();
    /// Puts the camera far to the side of the target (plus a shake when asked), so that the
    /// follow step swings it in from there.
    void SetInitialProperties(bool shakeCamera);
    /// The far clipping distance that suits the game state.
    void UpdateCameraFarView(GameState _state);
    /// Moves the camera near the last checkpoint.
    void RevertCameraPosition();
    void SetLookSpeed(float value) { lookSpeed = value; }

    /// Pitch brought into [-360, 360] by one turn, then clamped to [minimum, maximum], degrees.
    static float WrapAndClampPitch(float pitch, float minimum, float maximum);
    /// Horizontal offset of the camera from the target for a pitch and yaw (degrees) at a
    /// distance (metres); its y is always 0.
    static Vec3 OrbitOffset(float pitch, float yaw, float distance);
    /// The far clipping distance for a game state, metres.
    static float FarClipFor(GameState state);
    /// True in the states in which the camera follows.
    static bool Follows(GameState state);

    static void Describe(Fields<GameplayCamera>& f);
};

}  // namespace sc
