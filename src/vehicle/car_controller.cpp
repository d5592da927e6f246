/*
 * Drives the player's car: each physics step turns the controls into wheel torque, caps the speed,
 * finds out whether the car is airborne, and lets drag, lean torque, sound, effects and flip
 * counting follow from that. Small rule functions hold the arithmetic, while the methods around
 * them read the scene and keep state between steps. DetectAir renews is_in_air in mid-step, so
 * Drive and Exhaust before it still see the previous step's value. Start switches off a car that
 * lacks essential parts, and a disabled or off-track car takes a short parked branch instead.
 */
#include "vehicle/car_controller.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "camera/camera_manager.h"
#include "camera/gameplay_camera.h"
#include "core/game_manager.h"
#include "core/ui_manager.h"
#include "level/level_items_container.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "telemetry/device_tier.h"
#include "vehicle/collision_check.h"
#include "vehicle/gameplay_scene.h"
#include "vehicle/inputs.h"

namespace sc {
namespace {

constexpr float kGroundDrag = 0.25f;
constexpr float kLowerComSpeed = 15;   // m/s: past it the centre of mass drops for good
constexpr float kSpeedLinesSpeed = 35; // m/s
constexpr float kLandingSoundAirTime = 1;  // seconds

// Controls and FollowCamera may return null. The small readers below turn missing controls or a
// missing wheel into "not pressed", 0 or "not grounded", so their callers need no test.
const Inputs* Controls() { return Inputs::Instance.get(); }
GameplayCamera* FollowCamera() {
    CameraManager* cameras = CameraManager::Instance.get();
    return cameras ? cameras->Gameplay_Camera.get() : nullptr;
}
bool FrontLean() { return Controls() && Controls()->front_lean_ispressing; }
bool BackLean() { return Controls() && Controls()->back_lean_ispressing; }
int Gas() { return Controls() ? Controls()->gas_value : 0; }
bool Forward() { return Controls() && Controls()->forward; }
bool Grounded(const Ref<Wheel>& wheel) { return wheel && wheel->grounded; }

}  // namespace

// Properties.

bool CarController::BackWheelsGrounded() const { return Grounded(lb) && Grounded(lr); }
bool CarController::FrontWheelsGrounded() const { return Grounded(fr) && Grounded(fl); }
// Despite the name this is the plain speed in m/s, not a share of 0 to 1; it is 0 without a body.
float CarController::Normalized_speed() const {
    return rigid ? glm::length(rigid->velocity()) : 0;
}
// The vertical axis counts as input for the exhaust, but Drive takes its torque from the gas value
// alone.
bool CarController::IsPressingInput() const { return Gas() > 0 || Input::GetAxis("Vertical") > 0; }

GameState CarController::CurrentState() const {
    const GameManager* game = GameManager::Instance.get();
    // Without a game manager the state reads Loading, which keeps the gameplay branches of Drive
    // and Exhaust off.
    return game ? game->GetGameState() : GameState::Loading;
}

// Pure rules.

float CarController::DriveValue(int gas, int maxMotorTorque, int enignemaxspeed) {
    // Gas gives a negative torque: gas 1, torque 100 and factor 5 make -500. The product is formed
    // in int before the conversion, so it has to fit there.
    return static_cast<float>(-(gas * maxMotorTorque * enignemaxspeed));
}

// Shortens the vector and keeps its direction: (0, 30, 40) has length 50, so a cap of 25 gives (0,
// 15, 20).
Vec3 CarController::CapSpeed(Vec3 velocity, float cap) {
    const float squared = glm::dot(velocity, velocity);
    if (squared <= cap * cap || squared == 0) return velocity;
    return velocity / std::sqrt(squared) * cap;
}

// Signed angle about the x axis between the car's forward and -z, mapped to 0 to 360. Level along
// +z gives 180, nose straight up 90 and nose straight down 270, so a forward flip makes the value
// rise. It jumps between 360 and 0 where forward passes -z.
float CarController::PitchAngle(Vec3 forward) {
    const Vec3 back(0, 0, -1);
    float s = 0;
    // Normalising a zero vector would give NaN; here s stays 0 and the result is 360.
    if (glm::length(forward) * glm::length(back) >= 1e-15f) {
        // Rounding can push the dot product just past 1 or -1, where acos would return NaN.
        const float cosine = Mathf::Clamp(glm::dot(glm::normalize(forward), back), -1.0f, 1.0f);
        const float unsigned_angle = std::acos(cosine) * 180 / 3.14159265358979f;
        s = glm::cross(forward, back).x >= 0 ? unsigned_angle : -unsigned_angle;
    }
    return s >= 0 ? 360 - s : -s;
}

// Adds up pitch changes in the caller's total and last, and returns 1 for a front flip, -1 for a
// backflip, else 0. The first flip counts after a little more than 320 degrees. The total then
// restarts at -40, so the next one in the same direction needs a further 360.
int CarController::CountFlip(float& total, float& last, float pitch) {
    float d = pitch - last;
    // From 355 to 3 the difference is -352, so this step adds nothing and its 8 real degrees are
    // left out.
    if (std::abs(d) > 100) d = 0;  // the wrap between 360 and 0
    total += d;
    last = pitch;
    if (total > 320) {
        total = -40;
        return 1;
    }
    if (total < -320) {
        total = 40;
        return -1;
    }
    return 0;
}

bool CarController::LandingStep(float& inAirTime, bool grounded, float dt) {
    if (!grounded) {
        inAirTime += dt;
        return false;
    }
    // The air time is cleared only by a landing that returns true. Shorter hops add up: after two
    // of 0.6 s the sum is 1.2 and the second landing returns true.
    if (inAirTime <= kLandingSoundAirTime) return false;
    inAirTime = 0;
    return true;
}

// In the air the result depends on the gas alone, 1 or 0.1. On the ground it is the speed in m/s
// held between 0.1 and 0.9, so 12 m/s gives 0.9.
float CarController::EngineParameter(bool airborne, int gas, bool forward, float speed) {
    if (airborne) return gas == 1 ? 1.0f : 0.1f;
    return forward ? Mathf::Clamp(speed, 0.1f, 0.9f) : 0.1f;
}

// A drag of 30 holds a parked car almost still. The exceptions let it move freely: Beach level 8
// only during GamePlay, Desert levels 3 and 5 in any state.
float CarController::ParkedDrag(GameplayEnvironment environment, int level, GameState state) {
    if (environment == GameplayEnvironment::Beach && level == 8 && state == GameState::GamePlay)
        return 0;
    if (environment == GameplayEnvironment::Desert && (level == 3 || level == 5)) return 0;
    return 30;
}

// Each call goes a tenth of the way to the target, which is 350 at gas 1 and 30 at gas 0: from 30
// with gas 1 the rate becomes 62, then 90.8.
float CarController::EaseEmission(float rate, int gas) {
    return rate + (Mathf::Clamp(static_cast<float>(gas) * 350, 30.0f, 350.0f) - rate) * 0.1f;
}

// Lifecycle.

void CarController::OnEnable() {
    // Set before the scene test, so a car outside a gameplay scene is also reachable through
    // Instance, though it is switched off and listens to no event.
    Instance = this;
    if (!InGameplayScene()) {
        SetEnabled(false);
        return;
    }
    if (OnCutSceneStartedEvent)
        OnCutSceneStartedEvent->AddListener(*this, &CarController::HandleCutSceneStarted);
    if (OnCutSceneEndedEvent)
        OnCutSceneEndedEvent->AddListener(*this, &CarController::HandleCutSceneEnded);
}

// Mirrors OnEnable, so a car that is switched off no longer reacts to the cut-scene events.
void CarController::OnDisable() {
    if (OnCutSceneStartedEvent)
        OnCutSceneStartedEvent->RemoveListener(*this, &CarController::HandleCutSceneStarted);
    if (OnCutSceneEndedEvent)
        OnCutSceneEndedEvent->RemoveListener(*this, &CarController::HandleCutSceneEnded);
}

// Logs each part the car's template lacks; false when the car cannot be driven at all.
bool CarController::CheckParts() const {
    auto missing = [this](bool present, const char* part) {
        if (!present) Log::Warning("CarController {0}: no {1}", name(), part);
        return !present;
    };
    missing(static_cast<bool>(fr), "front-right wheel (fr)");
    missing(static_cast<bool>(fl), "front-left wheel (fl)");
    missing(static_cast<bool>(lb), "back-left wheel (lb)");
    missing(static_cast<bool>(lr), "back-right wheel (lr)");
    missing(static_cast<bool>(com), "centre-of-mass marker (com)");
    missing(static_cast<bool>(speedi_effects), "speed-lines emitter (speedi_effects)");
    missing(static_cast<bool>(FollowObject), "camera follow point (FollowObject)");
    missing(static_cast<bool>(CarRootBone), "root bone (CarRootBone)");
    for (std::size_t i = 0; i < gasParticles.size(); ++i)
        missing(static_cast<bool>(gasParticles[i]), "flame emitter in gasParticles");
    for (std::size_t i = 0; i < smokeParticles.size(); ++i)
        missing(static_cast<bool>(smokeParticles[i]), "smoke emitter in smokeParticles");
    int driven = 0;
    for (const Ref<Wheel>& wheel : input_wheel) driven += wheel ? 1 : 0;
    // Missing markers and emitters only warn, because their users test for null. The body and one
    // driven wheel are essential, and so is fr or lb: DetectAir judges ground contact by those
    // two, and without both the car would count as airborne for good.
    if (!rigid || driven == 0 || (!fr && !lb)) {
        Log::Error("CarController {0}: cannot be driven without {1}; the level is not played",
                   name(), !rigid ? "a rigid body" : driven == 0 ? "driven wheels" : "fr or lb");
        return false;
    }
    return true;
}

void CarController::Start() {
    set_once = false;
    if (!CheckParts()) {
        SetEnabled(false);
        // The level is failed at once, so the player is not left in it with a car that cannot
        // move.
        if (GameManager* game = GameManager::Instance.get()) game->TriggerFailState();
        return;
    }
    if (com) rigid->SetCenterOfMass(com->transform().localPosition());
    // Saved before this class changes them; EnableRigidbodyConstraints(true) puts them back.
    _initialRigidbodyConstraints = rigid->constraints();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->CarEngineSound();
    const GameManager* game = GameManager::Instance.get();
    if (game && game->CurrentSelectedEnvironment() == GameplayEnvironment::Desert &&
        game->GetCurrentLevel() == 2)
        StartMagnetIntro();
}

// Hangs the car from the level's magnet by a fixed joint and lets it go after 2 seconds.
void CarController::StartMagnetIntro() {
    isStability = true;
    const GameManager* game = GameManager::Instance.get();
    const LevelItemsContainer* level = game ? game->CurrentLevelItemContainer.get() : nullptr;
    // The magnet is found by position, as the second child of the level container, so the order of
    // those children matters.
    const Transform* magnet =
        level && level->transform().childCount() > 1 ? level->transform().GetChild(1) : nullptr;
    Rigidbody* magnetBody = magnet ? magnet->gameObject().GetComponent<Rigidbody>() : nullptr;
    if (!magnetBody) Log::Warning("CarController: the magnet of the intro has no rigid body");
    FixedJoint& joint = gameObject().AddComponent<FixedJoint>();
    joint.SetConnectedBody(magnetBody);
    magnetJoint_ = &joint;
    // Invoke finds the method by this text, which matches the operation named in Describe.
    Invoke("ReleaseCarFromMagnet", 2);
}

void CarController::ReleaseCarFromMagnet() {
    // The joint is made weak first, so that the impulse on the next line can break it.
    if (magnetJoint_) magnetJoint_->SetBreakForce(100);
    AddForce(transform().forward(), 25000, ForceMode::Impulse);
    // HandleCutSceneEnded listens to this event, so the release also sets the effects for the tier
    // and leaves the stability assist on.
    if (OnCutSceneEndedEvent) OnCutSceneEndedEvent->InvokeEvent();
}

// The physics step.

void CarController::FixedUpdate() {
    if (!rigid) return;
    if (disableBehaviour || !isCarOnTrack) {
        // Only a disabled car is turned upright here; one that is merely off the track just gets
        // its drag.
        if (disableBehaviour) StabilityAssist();
        const GameManager* game = GameManager::Instance.get();
        rigid->SetDrag(game ? ParkedDrag(game->CurrentSelectedEnvironment(),
                                         game->GetCurrentLevel(), game->GetGameState())
                            : 30);
        return;
    }
    Drive();
    CapSpeed();
    DetectAir();
    DragAndDownForce();
    // While the player leans the drag is a fixed 0.2, so the car turns easily. Otherwise it equals
    // the pitch rate, so a faster spin is braked harder: at 3 rad/s the drag is 3.
    rigid->SetAngularDrag(FrontLean() || BackLean() ? 0.2f
                                                    : std::abs(rigid->angularVelocity().x));
    FlipTorque();
    WheeliePush();
    EngineSound();
    SpeedEffect();
    CountFlips();
}

void CarController::Drive() {
    motor = DriveValue(Gas(), maxMotorTorque, enignemaxspeed);
    Exhaust();
    const GameState state = CurrentState();
    // Outside these two states the centre of mass and the down force are left alone, but the
    // wheels below still receive their torque.
    if (state == GameState::GamePlay || state == GameState::CutScene) {
        LowerCentreOfMass();
        if ((Grounded(fl) || Grounded(fr) || Grounded(lb)) && !is_in_air)
            rigid->AddForce(Vec3(0, -DownForce * 10, 0));
    }
    for (const Ref<Wheel>& wheel : input_wheel)
        if (wheel) wheel->motor_torque = motor;
}

void CarController::LowerCentreOfMass() {
    // set_once makes the change single: after the first step above the limit, slowing down does
    // not raise the centre of mass again.
    if (set_once || Normalized_speed() <= kLowerComSpeed) return;
    set_once = true;
    // The marker moves along with the body's centre of mass, so the two stay in agreement.
    if (com) com->transform().SetLocalPosition(Vec3(0, -1, 0));
    rigid->SetCenterOfMass(Vec3(0, -1, 0));
}

// The field acceleration serves as the top speed here.
void CarController::CapSpeed() { rigid->SetVelocity(CapSpeed(rigid->velocity(), acceleration)); }

void CarController::DetectAir() {
    // One front and one back wheel decide; contact of fl or lr alone still counts as airborne.
    const bool grounded = Grounded(fr) || Grounded(lb);
    if (LandingStep(inAirTime, grounded, Time::fixedDeltaTime())) {
        SoundManager* sound = SoundManager::Instance.get();
        if (sound && sound->IsGameplayValid())
            sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, "Car_Landing");
    }
    is_in_air = !grounded;
    // Leaving the ground arms the skid sound in EngineSound again.
    if (is_in_air) oneshot = false;
}

void CarController::DragAndDownForce() {
    if (!is_in_air) {
        rigid->SetDrag(kGroundDrag);
        return;
    }
    rigid->SetDrag(0);
    // Scaled by the mass, so light and heavy cars get the same extra fall acceleration, namely
    // DownForce. The force in Drive uses a factor of 10 instead.
    rigid->AddForce(Vec3(0, -DownForce * rigid->mass(), 0));
    StabilityAssist();
}

void CarController::StabilityAssist() {
    // Either lean key suspends the assist, which would otherwise work against the flip the player
    // is making.
    if (!isStability || FrontLean() || BackLean()) return;
    Log::Info("Stability in Action: {0}", LocalDateTime());
    // The share of the way covered in one step: a multiplier of 5 with a step of 0.02 s gives 0.1.
    const float t = StabilityAdjusterMultiplier * Time::fixedDeltaTime();
    const Quat from = transform().localRotation();
    // A car that has turned a full flip reads the negated identity: blend the short way round.
    const Quat to = from.w < 0 ? Quat(-1, 0, 0, 0) : Quat(1, 0, 0, 0);
    // Each component is blended by itself, which changes the quaternion's length, so the result is
    // normalised before use. The goal is the identity, so yaw and roll fade along with pitch.
    const Quat blend(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                     from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    transform().SetLocalRotation(glm::normalize(blend));
}

// Leaning forward gives the full torque in the air, half of it with both back wheels down, and
// none in between. Leaning back gives the full torque in the air or with both front wheels down.
// The factor mass makes cars of different weight respond alike.
void CarController::FlipTorque() {
    const float mass = rigid->mass();
    if (FrontLean()) {
        if (is_in_air)
            rigid->AddTorque(Vec3(rot_speed * mass, 0, 0));
        else if (BackWheelsGrounded())
            rigid->AddTorque(Vec3(rot_speed * 0.5f * mass, 0, 0));
    }
    if (BackLean()) {
        if (is_in_air && !BackWheelsGrounded())
            rigid->AddTorque(-transform().right() * rot_speed * mass);
        else if (FrontWheelsGrounded())
            rigid->AddTorque(Vec3(-rot_speed * mass, 0, 0));
    }
}

void CarController::WheeliePush() {
    const Inputs* controls = Controls();
    const bool back = controls && controls->back_lean;
    const bool front = controls && controls->front_lean;
    // A back lean lifts the front wheel while the back one stands on the ground, and a front lean
    // the reverse. Push_Up is called in each step, so the wheel also learns when the condition no
    // longer holds.
    if (fl) fl->Push_Up(back && Grounded(lb), 7, lb.get());
    if (lb) lb->Push_Up(front && Grounded(fl), 5, fl.get());
}

void CarController::EngineSound() {
    SoundManager* sound = SoundManager::Instance.get();
    // A muted device skips the rest too, so engineParameter and total_slip keep their last values
    // until the sound is back.
    if (sound && sound->IsDeviceMuted) return;
    engineParameter = EngineParameter(is_in_air, Gas(), Forward(), Normalized_speed());
    if (sound) sound->car_engine.setParameter("Speed", engineParameter);
    const Vec3 lbNormal = lb ? lb->hit.normal : Vec3(0);
    const Vec3 lrPoint = lr ? lr->hit.point : Vec3(0);
    const float target = (glm::length(lbNormal) + glm::length(lrPoint)) / 20;
    // Follows the target slowly: with a step of 0.02 s it covers 2 per cent of the distance each
    // time.
    total_slip += (target - total_slip) * Mathf::Clamp01(Time::fixedDeltaTime());
    total_slip = Mathf::Clamp(total_slip, 1.0f, 55.0f);
    // oneshot limits the skid to one per stretch on the ground; DetectAir clears it in the air.
    if (!is_in_air && total_slip > 10 && Forward() && !oneshot) {
        if (sound && sound->IsGameplayValid()) sound->PlayOneShotAtPath(skid_sound_name);
        oneshot = true;
    }
}

void CarController::SpeedEffect() {
    // In the air or without forward input the emitter is left as it is, playing or not.
    if (is_in_air || !Forward() || !speedi_effects) return;
    if (Normalized_speed() > kSpeedLinesSpeed) {
        if (!speedi_effects->isPlaying()) speedi_effects->Play();
    } else if (speedi_effects->isPlaying()) {
        speedi_effects->Stop();
    }
}

void CarController::CountFlips() {
    if (!is_in_air) {
        // Only the counts restart on the ground; total_angle and last_angle carry over into the
        // next jump.
        front_flip_count = back_flip_count = 0;
        return;
    }
    const int flip = CountFlip(total_angle, last_angle, PitchAngle(transform().forward()));
    if (flip == 0) return;
    GameManager* game = GameManager::Instance.get();
    if (flip > 0) {
        ++front_flip_count;
        if (game) game->AddFrontFlip();
        Log::Info("frontflip Done: {0}", front_flip_count);
    } else {
        ++back_flip_count;
        if (game) game->AddBackflip();
        Log::Info("backflip Done: {0}", back_flip_count);
    }
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, f_mod_sound_name);
    // Each counted flip, front or back, leaves one coin where the car is at that moment.
    if (game) Instantiate(game->coin_prefab, transform().position(), Quat(1, 0, 0, 0));
}

void CarController::Exhaust() {
    const CollisionCheck* collisions = CollisionCheck::Instance.get();
    // Outside GamePlay or with a destroyed car the emission rates are left untouched, not set to
    // zero.
    if (CurrentState() != GameState::GamePlay || (collisions && collisions->IsCarDestroyed))
        return;
    auto ease = [this](const Ref<ParticleSystem>& emitter) {
        if (!emitter) return;
        if (!emitter->isPlaying()) emitter->Play();
        emitter->emissionRate = EaseEmission(emitter->emissionRate, Gas());
    };
    // Releasing the input cuts the rates to 0 at once, and the next press eases up from there: at
    // gas 1 the first step gives 35.
    if (!IsPressingInput()) {
        DisableSmokeParticles();
        return;
    }
    for (const Ref<ParticleSystem>& flame : gasParticles) {
        if (!flame) continue;
        // Flames go out in the air, while the smoke below keeps easing.
        if (is_in_air)
            flame->emissionRate = 0;
        else
            ease(flame);
    }
    for (const Ref<ParticleSystem>& smoke : smokeParticles) ease(smoke);
}

// Operations.

void CarController::AddForce(Vec3 direction, float force, ForceMode forceMode) {
    // A second impulse within the first one's second keeps the down force from before both.
    if (!downForceSuspended_) _oldDownForce = DownForce;
    downForceSuspended_ = true;
    // The down force is off for the second after a push. A value written to DownForce in that time
    // is lost when ResetDownForce restores the saved one.
    DownForce = 0;
    if (GameplayCamera* camera = FollowCamera()) camera->ApplyForceMoveSpeed(1);
    // Dropping the pending reset makes the second count from the latest push.
    CancelInvoke("ResetDownForce");
    Invoke("ResetDownForce", 1);
    Log::Info("Trying to add {0} force: in {1} - DownForce =[{2}] - OldDownForce = {3}", force,
              direction, DownForce, _oldDownForce);
    if (!rigid) {
        Log::Warning("CarController {0}: no rigid body to push", name());
        return;
    }
    // Starting from rest makes the push act the same whatever the speed was before.
    rigid->SetVelocity(Vec3(0));
    rigid->AddForce(direction * force, forceMode);
}

void CarController::ResetDownForce() {
    DownForce = _oldDownForce;
    // Cleared so that the next AddForce saves the down force afresh.
    downForceSuspended_ = false;
    Log::Info("Reset downforce : {0}", DownForce);
}

// False frees the body and throws it with AddRandomSelfForce. True stops it and restores the
// constraints saved in Start, so Start must have run first.
void CarController::EnableRigidbodyConstraints(bool val) {
    if (!rigid) return;
    if (!val) {
        rigid->SetConstraints(kFreezeNone);
        AddRandomSelfForce();
        return;
    }
    rigid->SetVelocity(Vec3(0));
    rigid->SetAngularVelocity(Vec3(0));
    rigid->SetRotation(AngleAxis(rigid->rotation().x, Vec3(1, 0, 0)));
    rigid->SetConstraints(_initialRigidbodyConstraints);
}

void CarController::AddRandomSelfForce() {
    Log::Info("Adding random force: ");
    if (!rigid) return;
    rigid->SetVelocity(Vec3(0));
    // The impulse is a fixed one in world axes, the same at each call.
    rigid->AddForce(Vec3(50000, 50000, 30000), ForceMode::Impulse);
}

void CarController::SetDrag(int _value) {
    // While the component runs, FixedUpdate sets the drag again in its next step, so this value
    // lasts only until then.
    if (rigid) rigid->SetDrag(static_cast<float>(_value));
}

void CarController::AdjustVehicleStability(bool val) {
    Log::Info("AdjustVehicleStability(): {0}", val);
    isStability = val;
}

// Cuts the flames as well as the smoke. Only the rates drop to zero; the emitters are not stopped,
// and Exhaust can ease them up again.
void CarController::DisableSmokeParticles() {
    for (const Ref<ParticleSystem>& smoke : smokeParticles)
        if (smoke) smoke->emissionRate = 0;
    for (const Ref<ParticleSystem>& flame : gasParticles)
        if (flame) flame->emissionRate = 0;
}

void CarController::EndCutScene() {
    if (OnCutSceneEndedEvent) OnCutSceneEndedEvent->InvokeEvent();
}

// The intro cut-scene.

void CarController::HandleCutSceneStarted() { StartCoroutine(CutSceneRoutine()); }

Routine CarController::CutSceneRoutine() {
    if (!CameraManager::Instance) Log::Info("Camera Manager is NULL");
    if (!CarRootBone) Log::Info("CutSceneCarRootBone is NULL");
    // Without this FixedUpdate would stay in its parked branch and the car could not drive through
    // the intro.
    isCarOnTrack = true;
    if (GameplayCamera* camera = FollowCamera()) {
        camera->lookSpeed = 10;
        camera->target = CarRootBone ? &CarRootBone->transform() : nullptr;
    }
    co_await WaitForSeconds{0.2f};
    if (UIManager* ui = UIManager::Instance.get()) ui->SetFadeTrigger("FadeIn");
    // Fetched anew, since the camera may have gone during the wait.
    if (GameplayCamera* camera = FollowCamera()) {
        camera->SetInitialProperties(false);
        camera->lookSpeed = 8;
    }
}

void CarController::HandleCutSceneEnded() {
    // The effect objects are active only on a High device; on other tiers this switches them off
    // as whole objects, whatever rates Exhaust sets.
    const bool high = RecordedDeviceTier() == DeviceTier::High;
    for (const Ref<ParticleSystem>& flame : gasParticles)
        if (flame) flame->gameObject().SetActive(high);
    for (const Ref<ParticleSystem>& smoke : smokeParticles)
        if (smoke) smoke->gameObject().SetActive(high);
    if (speedi_effects) speedi_effects->gameObject().SetActive(high);
    AdjustVehicleStability(true);
}

void CarController::Describe(Fields<CarController>& f) {
    f.add("_currentVehicleType", &CarController::_currentVehicleType)
        .add("input_wheel", &CarController::input_wheel)
        .add("com", &CarController::com)
        .add("rigid", &CarController::rigid)
        .add("fr", &CarController::fr)
        .add("fl", &CarController::fl)
        .add("lb", &CarController::lb)
        .add("lr", &CarController::lr)
        .add("maxMotorTorque", &CarController::maxMotorTorque)
        .add("enignemaxspeed", &CarController::enignemaxspeed)
        .add("rot_speed", &CarController::rot_speed)
        .add("acceleration", &CarController::acceleration)
        .add("DownForce", &CarController::DownForce)
        .add("gasParticles", &CarController::gasParticles)
        .add("smokeParticles", &CarController::smokeParticles)
        .add("speedi_effects", &CarController::speedi_effects)
        .add("isStability", &CarController::isStability)
        .add("StabilityAdjusterMultiplier", &CarController::StabilityAdjusterMultiplier)
        .add("FollowObject", &CarController::FollowObject)
        .add("CarRootBone", &CarController::CarRootBone)
        .add("OnCutSceneStartedEvent", &CarController::OnCutSceneStartedEvent)
        .add("OnCutSceneEndedEvent", &CarController::OnCutSceneEndedEvent)
        .add("speed_parameter_name", &CarController::speed_parameter_name)
        .add("skid_sound_name", &CarController::skid_sound_name);
    // ResetDownForce and ReleaseCarFromMagnet are also the texts passed to Invoke above, so a new
    // name has to be changed in both places.
    f.op("EndCutScene", &CarController::EndCutScene)
        .op("DisableSmokeParticles", &CarController::DisableSmokeParticles)
        .op("ResetDownForce", &CarController::ResetDownForce)
        .op("ReleaseCarFromMagnet", &CarController::ReleaseCarFromMagnet)
        .op("AddRandomSelfForce", &CarController::AddRandomSelfForce)
        .op("SetVehicleStability", &CarController::SetVehicleStability);
}

}  // namespace sc
