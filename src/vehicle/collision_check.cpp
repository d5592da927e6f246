/*
 * Turns what the car touches or comes near into wrecks, failures, finishes and camera moves. Each
 * frame of an active level state eases the camera, then probes the floor and the roof; triggers
 * and collisions arrive separately through the physics callbacks. IsCarDestroyed silences those
 * callbacks after a wreck, while onetime silences the roof probe, and respwan clears both. Camera
 * views are only written as targets, which EaseCamera follows once move is set.
 */
#include "vehicle/collision_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "audio/sound_manager.h"
#include "camera/camera_manager.h"
#include "camera/draw_triggers.h"
#include "camera/gameplay_camera.h"
#include "core/checkpoint_controller.h"
#include "core/game_manager.h"
#include "level/level_items_container.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "vehicle/car_controller.h"
#include "vehicle/change_materials.h"
#include "vehicle/gameplay_scene.h"

namespace sc {
namespace {

constexpr float kBlastForce = 90000;  // newtons of the wreck's explosion
constexpr float kBlastRadius = 20;    // metres
constexpr float kRoofBlastDistance = 1;  // metres between roof and road that blow the car up

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

GameManager* Game() { return GameManager::Instance.get(); }

// Where a ray enters the box, or whether it does at all within `length`.
bool RayCrossesBox(Vec3 origin, Vec3 direction, float length, Vec3 lo, Vec3 hi) {
    // Narrows the stretch of ray inside the box one axis at a time; near starting at 0 rules out
    // boxes behind the origin. From y = 5 straight down, a box from y = 0 to 1 spans 4 to 5, so a
    // length of 3 misses: near 4 exceeds far 3.
    float near = 0, far = length;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this axis never crosses its two planes, so it must already lie between
        // them; this also avoids dividing by almost zero.
        if (std::abs(direction[axis]) < 1e-8f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        // A negative direction reaches the high side first, so the pair is put in order before
        // narrowing.
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    return true;
}

}  // namespace

void CollisionCheck::Awake() { Instance = this; }

void CollisionCheck::OnEnable() {
    // Outside a gameplay scene the component switches itself off before subscribing, and
    // subscribed_ stays false so that OnDisable has nothing to undo.
    if (!InGameplayScene()) {
        SetEnabled(false);
        return;
    }
    HideWreckSmoke();
    if (OnPlayerDeadEvent) OnPlayerDeadEvent->AddListener(*this, &CollisionCheck::ShowWreckSmoke);
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->AddListener(*this, &CollisionCheck::HideWreckSmoke);
    subscribed_ = true;
}

void CollisionCheck::OnDisable() {
    if (!subscribed_) return;
    if (OnPlayerDeadEvent)
        OnPlayerDeadEvent->RemoveListener(*this, &CollisionCheck::ShowWreckSmoke);
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->RemoveListener(*this, &CollisionCheck::HideWreckSmoke);
    subscribed_ = false;
}

void CollisionCheck::SetWreckSmoke(bool shown) {
    if (Destroyed_Smoke) Destroyed_Smoke->SetActive(shown);
}

void CollisionCheck::Start() {
    // A body assigned through the described fields is kept; the lookup only fills an empty
    // reference.
    if (!rb) rb = gameObject().GetComponent<Rigidbody>();
    if (CameraManager* cameras = CameraManager::Instance.get()) _camera = cameras->Gameplay_Camera;
    // Until a view is asked for, the camera eases toward the view it has (not toward zero).
    if (const GameplayCamera* camera = _camera.get()) {
        rot_temp_y = camera->rotationYAxis;
        rot_temp_x = camera->rotationXAxis;
        dis_temp = camera->distance;
        height_temp = camera->height;
    }
    if (!RaycastObject) Log::Warning("CollisionCheck {0}: no floor probe marker", name());
    if (!RaycastObject1) Log::Warning("CollisionCheck {0}: no roof probe marker", name());
}

void CollisionCheck::Update() {
    const GameManager* game = Game();
    if (!game) return;
    const GameState state = game->GetGameState();
    // In the remaining states neither the camera nor the probes run, so a blast cannot start from
    // the roof probe there.
    if (state != GameState::CutScene && state != GameState::GamePlay &&
        state != GameState::PreComplete && state != GameState::PreFail)
        return;
    EaseCamera();
    FloorProbe();
    RoofProbe();
}

// The follow camera eases toward the view targets of the last camera-view volume.
void CollisionCheck::EaseCamera() {
    GameplayCamera* camera = _camera.get();
    // Targets set by the view methods have no effect until move is on, which a camera-view volume
    // or a spike does.
    if (!move || !camera) return;
    const float dt = Time::deltaTime();
    // Each frame closes a share of the remaining gap: at dt = 0.02 that is 2.4% for the y rotation
    // and distance and 4% for the x rotation. Height is not eased but takes its target at once.
    camera->rotationYAxis = Mathf::Lerp(camera->rotationYAxis, rot_temp_y, dt * 1.2f);
    camera->rotationXAxis = Mathf::Lerp(camera->rotationXAxis, rot_temp_x, dt * 2);
    camera->distance = Mathf::Lerp(camera->distance, dis_temp, dt * 1.2f);
    camera->height = height_temp;
}

// A camera-view volume's values become the camera's targets.
void CollisionCheck::TakeCameraView(const GameObject& volume) {
    // Easing starts even if the volume carries no view; the targets then keep their earlier
    // values.
    move = true;
    const DrawTriggers* view = volume.GetComponent<DrawTriggers>();
    if (!view) {
        Log::Warning("CollisionCheck: camera-view volume {0} has no DrawTriggers; the view stays",
                     volume.name());
        return;
    }
    dis_temp = view->val_dis;
    rot_temp_y = view->val_y;
    rot_temp_x = view->val_x;
    height_temp = view->val_height;
}

// A floor piece falls once the car's centre has left it.
void CollisionCheck::FloorProbe() {
    if (!RaycastObject) return;
    const Transform& marker = RaycastObject->transform();
    const Vec3 down = -marker.up();
    // The marker finds the piece, and its down direction serves both tests. The piece is released
    // only while the marker's ray still hits it and the ray from the car's centre misses its
    // bounds.
    if (!Physics::Raycast(marker.position(), down, hit, static_cast<float>(raydis))) return;
    Collider* floor = hit.collider.get();
    if (!floor) return;
    const Bounds box = floor->bounds();
    // Testing this one box directly, instead of casting a second ray, keeps other colliders near
    // the car out of the answer.
    if (RayCrossesBox(transform().position(), down, static_cast<float>(raydis), box.min(),
                      box.max()))
        return;
    Rigidbody* body = floor->attachedRigidbody();
    if (body) body->SetIsKinematic(false);
}

void CollisionCheck::RoofProbe() {
    // The ray leaves through the roof, so it meets the road when the car is upside down. After a
    // blast, onetime keeps the next frames from setting off another until respwan.
    if (!RaycastObject1 || onetime) return;
    const Transform& marker = RaycastObject1->transform();
    if (!Physics::Raycast(marker.position(), marker.up(), hit, static_cast<float>(RayDistance)))
        return;
    const GameObject* other = hit.collider ? &hit.collider->gameObject() : nullptr;
    if (!other) return;
    if (other->CompareTag("Road") && hit.distance < kRoofBlastDistance) {
        BlowUp();
        return;
    }
    const GameManager* game = Game();
    const bool desert = game && game->CurrentSelectedEnvironment() == GameplayEnvironment::Desert;
    // Being crushed in the desert wrecks the car yet finishes the level: no failure is counted and
    // no dead event is raised. The delay leaves the blast on show before the finish.
    if (desert && (other->CompareTag("HydraulicPress") || other->CompareTag("DestructiveRock"))) {
        AttachBlast();
        onetime = true;
        IsCarDestroyed = true;
        Wreck();
        Invoke("CompleteLevel", 1);
        Invoke("SetFinishState", 1);
    }
}

// The car is blown up and the attempt fails with a blast.
void CollisionCheck::BlowUp() {
    // The dead event also reaches this component's own ShowWreckSmoke listener. IsCarDestroyed is
    // set here because Wreck only handles sound, exhaust and look.
    SetCinematicCameraView();
    if (GameManager* game = Game()) game->ReduceFailCounter(FailType::Blast);
    onetime = true;
    AttachBlast();
    if (OnPlayerDeadEvent) OnPlayerDeadEvent->InvokeEvent();
    ExplosionForce();
    IsCarDestroyed = true;
    Wreck();
}

// Sound, exhaust off and burnt look of a wreck.
void CollisionCheck::Wreck() {
    PlayGameplaySound("PlayerCar_Destroyed");
    if (CarController* car = CarController::Instance.get()) car->DisableSmokeParticles();
    if (ChangeMaterials* looks = ChangeMaterials::Instance.get())
        looks->change_texture_cars_blast(false);
}

void CollisionCheck::AttachBlast() {
    // Removing the previous blast first keeps at most one alive. The new one is a child of the car
    // and so moves with it.
    if (obj) Destroy(*obj);
    obj.reset();
    if (!blast_fab) return;
    obj = Instantiate(blast_fab, transform().position(), transform().rotation(), &transform());
}

void CollisionCheck::ExplosionForce() {
    // The centre lies one metre below the car's position, so the explosion pushes the car upward.
    if (rb)
        rb->AddExplosionForce(kBlastForce, transform().position() - Vec3(0, 1, 0), kBlastRadius);
}

void CollisionCheck::PlayGameplaySound(const std::string& name) {
    f_mod_sound_name = name;
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, name);
}

void CollisionCheck::OnTriggerEnter(Collider& other) {
    // A wreck sets off no more volumes until respwan. The checks below are independent, so one
    // volume can change the view and also finish the level.
    if (IsCarDestroyed) return;
    const GameObject& volume = other.gameObject();
    const std::string& tag = volume.tag();
    if (std::find(CameraViewChangerTagsList.begin(), CameraViewChangerTagsList.end(), tag) !=
        CameraViewChangerTagsList.end())
        TakeCameraView(volume);
    // The flag's parts are held kinematic until now; releasing them lets physics knock them about.
    if (tag == "flag")
        for (Transform* child : volume.transform().children())
            if (Rigidbody* part = child->gameObject().GetComponent<Rigidbody>())
                part->SetIsKinematic(false);
    if (Lower(tag) == "finish") CompleteLevel();
    if (volume.name() == "RoundTrack[TrackObject]_Enable") {
        if (Rigidbody* track = volume.GetComponent<Rigidbody>()) {
            // The body must stop being kinematic before the push, since a kinematic body ignores
            // forces.
            track->SetIsKinematic(false);
            track->SetUseGravity(true);
            PlayGameplaySound("WoodPath_Broken");
            // Whole numbers from 20 to 34; the halves are truncated.
            const int a = Random::Range(20, 35);
            const int b = Random::Range(20, 35);
            const int c = Random::Range(20, 35);
            // Integer halves give 10 to 17 sideways, for example 27 / 2 = 13, against 20 to 34
            // upward, so the upward part is the largest.
            track->AddForce(Vec3(a / 2, b, c / 2));
        }
    }
}

void CollisionCheck::OnCollisionEnter(const Collision& collision) {
    // The destroyed check is made once on entry. The tests below are not exclusive, so an object
    // matching by both name and tag gets both reactions.
    if (IsCarDestroyed || !collision.gameObject) return;
    const GameObject& other = *collision.gameObject;
    CarController* car = CarController::Instance.get();
    // This hammer ends the level as a success and wrecks the car too. The freeze flags leave only
    // travel along z and rotation about x, and the acceleration mode makes the throw independent
    // of mass.
    if (other.name() == "HammerBounce") {
        CompleteLevel();
        CarDestroyAtEnd();
        if (car) car->disableBehaviour = true;
        if (Collider* body = gameObject().GetComponent<Collider>()) body->SetEnabled(false);
        if (rb) {
            rb->SetConstraints(kFreezePositionX | kFreezePositionY | kFreezeRotationY |
                               kFreezeRotationZ);
            rb->AddForce(Vec3(0, 0, 5000), ForceMode::Acceleration);
        }
    }
    if (other.CompareTag("spike")) {
        move = true;
        // Replaces the velocity outright, so the car is thrown backwards at 200 whatever its speed
        // was.
        if (rb) rb->SetVelocity(transform().forward() * -200.0f);
    }
    // Derailing and disabling come before the constraints are freed, so the driving controls are
    // already off when the car is thrown.
    if (other.name() == "BattleHammerUpdated" && car) {
        car->DerailCarFromTrack(true);
        car->disableBehaviour = true;
        car->EnableRigidbodyConstraints(false);
    }
    // Takes the same steps in the same order as BlowUp, so a change to either should be considered
    // for both.
    if (other.CompareTag("Derail")) {
        SetCinematicCameraView();
        if (GameManager* game = Game()) game->ReduceFailCounter(FailType::Blast);
        onetime = true;
        AttachBlast();
        if (OnPlayerDeadEvent) OnPlayerDeadEvent->InvokeEvent();
        ExplosionForce();
        IsCarDestroyed = true;
        Wreck();
    }
    if (other.name() == "HammerVertical") {
        Log::Info("Car hit with Vertical Hammer");
        // The sum of the car's own forward and up axes points 45 degrees above its nose, whichever
        // way it faces.
        if (car)
            car->AddForce(transform().forward() + transform().up(), 60000, ForceMode::Impulse);
    }
    // A fall counts as a failure without a blast, and the car is not marked destroyed.
    if (other.CompareTag("fail")) {
        SetCinematicCameraView();
        if (GameManager* game = Game()) game->ReduceFailCounter(FailType::FallFromRamp);
    }
    if (Lower(other.tag()) == "finish") CompleteLevel();
}

void CollisionCheck::CompleteLevel() {
    Log::Info("CompleteLevel: ");
    SoundManager* sound = SoundManager::Instance.get();
    f_mod_sound_name = "Stage_Passed";
    if (sound) sound->play_oneshot(sound->sfx, FmodEventmanager::UI, f_mod_sound_name);
    GameManager* game = Game();
    // The stage sound has already played by now; effects, camera and finish state need the game
    // manager.
    if (!game) return;
    if (LevelItemsContainer* level = game->CurrentLevelItemContainer.get()) level->play_effects();
    SetCinematicCameraView();
    game->finish_state();
    game->isreached = true;
    if (sound && sound->IsGameplayValid()) PlayGameplaySound("Confetti");
}

void CollisionCheck::SetFinishState() {
    SetCinematicCameraView();
    if (GameManager* game = Game()) game->finish_state();
}

// Unlike BlowUp, this touches neither the fail counter nor the dead event, because its caller has
// just completed the level.
void CollisionCheck::CarDestroyAtEnd() {
    AttachBlast();
    if (ChangeMaterials* looks = ChangeMaterials::Instance.get())
        looks->change_texture_cars_blast(false);
    ExplosionForce();
    IsCarDestroyed = true;
}

void CollisionCheck::SetCinematicCameraView() {
    Log::Info("SetCinematicCameraView(): ");
    rot_temp_y = -130;
    rot_temp_x = 0;
    dis_temp = 30;
    height_temp = 20;
}

void CollisionCheck::SetNormalCameraView() {
    Log::Info("SetNormalCameraView(): ");
    rot_temp_y = -45;
    rot_temp_x = 0;
    dis_temp = 37.5f;
    height_temp = 11;
}

// Puts the car back at the checkpoint, or at the world origin when there is no checkpoint
// controller. Clearing both velocities keeps the motion of the crash from carrying over.
void CollisionCheck::respwan() {
    IsCarDestroyed = false;
    const CheckpointController* checkpoints = CheckpointController::Instance.get();
    const Vec3 position = checkpoints ? checkpoints->GetCheckPointPosition() : Vec3(0);
    if (rb) {
        rb->SetPosition(position);
        rb->SetVelocity(Vec3(0));
        rb->SetAngularVelocity(Vec3(0));
    }
    // Body and transform get the same position so that they agree, and the identity rotation sets
    // the car upright.
    transform().SetPosition(position);
    transform().SetLocalRotation(Quat(1, 0, 0, 0));
    // Arms the roof probe again; the destroyed flag cleared above does the same for triggers and
    // collisions.
    onetime = false;
    if (obj) Destroy(*obj);
    obj.reset();
    if (rb) rb->SetIsKinematic(false);
    SetNormalCameraView();
    if (GameManager* game = Game()) game->SetGameState(GameState::GamePlay);
}

void CollisionCheck::Describe(Fields<CollisionCheck>& f) {
    f.add("Destroyed_Smoke", &CollisionCheck::Destroyed_Smoke)
        .add("move", &CollisionCheck::move)
        .add("rb", &CollisionCheck::rb)
        .add("RaycastObject", &CollisionCheck::RaycastObject)
        .add("RaycastObject1", &CollisionCheck::RaycastObject1)
        .add("blast_fab", &CollisionCheck::blast_fab)
        .add("RayDistance", &CollisionCheck::RayDistance)
        .add("raydis", &CollisionCheck::raydis)
        .add("OnPlayerDeadEvent", &CollisionCheck::OnPlayerDeadEvent)
        .add("OnPlayerRespawnedEvent", &CollisionCheck::OnPlayerRespawnedEvent)
        .add("CameraViewChangerTagsList", &CollisionCheck::CameraViewChangerTagsList);
    // RoofProbe schedules the first two by these strings, so a rename here has to be matched in
    // its Invoke calls.
    f.op("CompleteLevel", &CollisionCheck::CompleteLevel)
        .op("SetFinishState", &CollisionCheck::SetFinishState)
        .op("respwan", &CollisionCheck::respwan);
}

}  // namespace sc
