#pragma once
// What the car's touches mean for the level: falls and blasts reported as fails, the finish,
// the wreck (explosion, burnt look, loose wheels), hammer knocks, collapsing floor pieces and the
// camera's view targets. It also puts the car back at the last checkpoint on a respawn.

#include <string>
#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/template.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"

namespace sc {

class Collider;
class GameplayCamera;
struct Collision;

class CollisionCheck final : public BaseComponent {
public:
    static inline Ref<CollisionCheck> Instance;

    Ref<GameObject> Destroyed_Smoke;  ///< smoke shown on the wreck
    float rot_temp_y = 0;             ///< camera yaw target, degrees
    float rot_temp_x = 0;             ///< camera pitch target, degrees
    float dis_temp = 0;               ///< camera distance target, metres
    float height_temp = 0;            ///< camera height target, metres
    bool move = false;                ///< camera easing toward the targets is on
    Ref<Rigidbody> rb;                ///< the car's body
    Ref<GameplayCamera> _camera;      ///< the follow camera, from the camera manager
    Ref<GameObject> RaycastObject;    ///< floor probe marker
    Ref<GameObject> RaycastObject1;   ///< roof probe marker, up along the car's up
    TemplateRef blast_fab;            ///< explosion effect of a wreck
    int RayDistance = 5;              ///< metres, roof probe
    int raydis = 20;                  ///< metres, floor probe
    RaycastHit hit;                   ///< the last probe
    bool onetime = false;             ///< blown up since the last respawn
    bool IsCarDestroyed = false;      ///< the car is a wreck
    std::string f_mod_sound_name;     ///< the last one-shot asked for
    OnPlayerDead* OnPlayerDeadEvent = nullptr;
    OnPlayerRespawned* OnPlayerRespawnedEvent = nullptr;
    std::vector<std::string> CameraViewChangerTagsList{"start", "end", "tview", "nview", "final"};
    Ref<GameObject> obj;              ///< the explosion attached to the car

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    /// Back at the last checkpoint, intact, in GamePlay.
    void respwan();
    void SetCinematicCameraView();
    void SetNormalCameraView();
    void CompleteLevel();
    void SetFinishState();
    void CarDestroyAtEnd();

    static void Describe(Fields<CollisionCheck>& f);

private:
    void TakeCameraView(const GameObject& volume);
    void EaseCamera();
    void FloorProbe();
    void RoofProbe();
    void BlowUp();
    void Wreck();
    void AttachBlast();
    void ExplosionForce();
    void PlayGameplaySound(const std::string& name);
    void ShowWreckSmoke() { SetWreckSmoke(true); }
    void HideWreckSmoke() { SetWreckSmoke(false); }
    void SetWreckSmoke(bool shown);
    bool subscribed_ = false;
};

}  // namespace sc
