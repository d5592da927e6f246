/*
 * Turns contacts with the player's car into one reaction per prop. The trigger and collision
 * callbacks filter the contact and lead to EnableObjectBehaviour, either directly or through a
 * delayed Invoke. isDestroyed closes the contact paths as soon as a hit is accepted, reacted_
 * closes the reaction itself, and registered_ closes the report to the level. The reaction deals
 * with the colliders first, then the car, the removal, the pieces and the sound; the removed
 * object outlives these steps because its destruction is scheduled with a delay.
 */
#include "level/props_breakable.h"

#include <memory>

#include "core/game_manager.h"
#include "level/gameplay_sound.h"
#include "level/player_tags.h"
#include "level/probabilities_controller.h"
#include "level/prop_item_coordinate.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/physics/collision.h"
#include "vehicle/car_controller.h"

namespace sc {
namespace {

constexpr float kThrowImpulse = 120000;
constexpr float kJumpTrackImpulse = 2500000;
constexpr float kPressImpulse = 25000;
constexpr float kSchoolBusFactor = 1.5f;

// A collision can arrive without a collider, which counts as not the car.
bool IsCar(const Collision& collision) {
    const Collider* other = collision.collider.get();
    return other && RootIsPlayer(*other);
}

// Without a game manager the answer is None, so the Beach and Desert special cases do not apply.
GameplayEnvironment Environment() {
    const GameManager* game = GameManager::Instance.get();
    return game ? game->CurrentSelectedEnvironment() : GameplayEnvironment::None;
}

}  // namespace

std::string props_breakable::BreakSound(PropType kind) {
    switch (kind) {
        case PropType::Chain: return "Chain_Break";
        case PropType::Fence:
        case PropType::Box:
        case PropType::BoxStack:
        case PropType::WoodTrackGate:
        case PropType::FloatingWoodTrack: return "Wood_Fence";
        case PropType::Pillar:
        case PropType::WoodRamp:
        case PropType::WoodTrack:
        case PropType::MetalDoor:
        case PropType::CircleWindow:
        case PropType::WallBreakable:
        case PropType::CircleMovableTrack: return "WoodPath_Broken";
        case PropType::Barrel: return "Large_wood_Barrel";
        case PropType::Spring: return "Spring_Ending";
        case PropType::JumpTrack: return "Jump_Track";
        case PropType::HydraulicPress: return "Hydraulic_Press";
        case PropType::FallingRock: return "RockSlide_In";
        case PropType::BattleHammerUpdated:
        case PropType::Round_Moveable_Track: return "";
    }
    // Reached only by a value outside the enumerators. Like the silent kinds above it gives an
    // empty name, for which EnableObjectBehaviour plays nothing.
    return "";
}

bool props_breakable::StaysAfterReaction(PropType kind, bool beach) {
    switch (kind) {
        case PropType::MetalDoor:
        case PropType::CircleWindow:
        case PropType::WallBreakable:
        case PropType::JumpTrack:
        case PropType::FallingRock: return true;
        // The press is the one kind that depends on the environment: it stays on the Beach and is
        // reported and destroyed elsewhere.
        case PropType::HydraulicPress: return beach;
        default: return false;
    }
}

void props_breakable::Awake() {
    if (!_collider) _collider = GetComponent<Collider>();
}

// When the component sits on a child, the animator, the recorded pose and the destruction must
// concern the whole prop, so the root collider's object is used. Without one, the prop is this
// object.
GameObject& props_breakable::RootObject() const {
    const Collider* root = _root_collider.get();
    return root ? root->gameObject() : gameObject();
}

// The flag is set before the event goes out, so a listener that causes another contact cannot
// count a second hit. With the collider off, the car is no longer held up by it.
void props_breakable::MarkAsHit() {
    isDestroyed = true;
    if (Collider* own = _collider.get()) {
        own->SetIsTrigger(true);
        own->SetEnabled(false);
    }
    if (OnUserHitObstacleEvent) OnUserHitObstacleEvent->InvokeEvent(_PropType);
}

void props_breakable::OnTriggerEnter(Collider& other) {
    if (isDestroyed || !RootIsPlayer(other)) return;
    if (!AnimatedProp) {
        MarkAsHit();
        EnableObjectBehaviour();
        return;
    }
    // A failed roll leaves isDestroyed false, so the next touch rolls again.
    if (!ProbabilitiesController::ValidateItemProbability(TriggerChance)) return;
    MarkAsHit();
    // The name must match the operation registered in Describe.
    Invoke("EnableObjectBehaviour", prop_destruction_delay);
}

void props_breakable::OnCollisionEnter(const Collision& collision) {
    // WoodTrack is left out because it has to carry the car while they touch; it breaks in
    // OnCollisionExit, once the car has left it.
    if (_PropType == PropType::WoodTrack || isDestroyed || !IsCar(collision)) return;
    if (AnimatedProp && !ProbabilitiesController::ValidateItemProbability(TriggerChance)) return;
    // Unlike MarkAsHit, this leaves the collider as it is, so the prop stays solid until the
    // delayed reaction runs.
    isDestroyed = true;
    if (OnUserHitObstacleEvent) OnUserHitObstacleEvent->InvokeEvent(_PropType);
    Invoke("EnableObjectBehaviour", prop_destruction_delay);
}

void props_breakable::OnCollisionExit(const Collision& collision) {
    if (_PropType != PropType::WoodTrack || isDestroyed || !IsCar(collision)) return;
    MarkAsHit();
    EnableObjectBehaviour();
}

void props_breakable::EnableObjectBehaviour() {
    // Bound in level data as well as scheduled: a prop reacts once however it is reached.
    if (reacted_) return;
    // A separate flag is needed because the contact callbacks set isDestroyed before the reaction
    // runs; testing that one here would drop every reaction that follows a hit.
    reacted_ = true;
    // Covers a call from level data with no contact before it: later touches are then ignored.
    isDestroyed = true;
    Collider* own = _collider.get();
    if (own && _PropType != PropType::MetalDoor && _PropType != PropType::HydraulicPress) {
        own->SetIsTrigger(true);
        own->SetEnabled(false);
    }
    if (AnimatedProp) {
        if (Animator* animator = RootObject().GetComponent<Animator>())
            animator->SetTrigger("ActivatePropBehaviour");
        // MarkAsHit or the block above may have switched the collider off. It comes back with its
        // trigger setting unchanged, so a kind made a trigger above is present again without
        // blocking the car.
        if (own) own->SetEnabled(true);
        if (_PropType == PropType::JumpTrack || _PropType == PropType::HydraulicPress)
            LaunchCar();
        else
            ThrowCar();
    }
    if (Collider* root = _root_collider.get(); root && _PropType != PropType::CircleMovableTrack)
        root->SetEnabled(false);
    // The bound actions and the report run before the destruction is scheduled. With the default
    // DestructionTime the root then remains for 5 more seconds, in which the pieces can fly.
    if (!StaysAfterReaction(_PropType, Environment() == GameplayEnvironment::Beach)) {
        InvokeAll(Prop_Action, name());
        RegisterPropInLevelContainer();
        Destroy(RootObject(), float(DestructionTime));
    }
    ScatterPieces();
    // An entry in the level's table wins even when its text is empty, which silences that kind.
    const std::string* custom = Props_sound_names.Find(_PropType);
    const std::string sound = custom ? *custom : BreakSound(_PropType);
    if (!sound.empty()) PlayGameplaySound(fmod_sound_name, sound);
}

void props_breakable::ThrowCar() {
    CarController* car = CarController::Instance.get();
    if (!car) return;
    car->AddForce(transform().up(), kThrowImpulse, ForceMode::Impulse);
    // The car is pushed first, then loses its driving, its constraints and the track.
    // StrandedCarWatch counts the time spent in this state.
    car->disableBehaviour = true;
    car->EnableRigidbodyConstraints(false);
    car->DerailCarFromTrack(true);
    if (Rigidbody* body = car->rigid.get()) {
        // Named variables fix the order of the three draws, which constructor arguments would not.
        // Draws of 30, 40 and 35 give a torque of (30000, 40000, 35000).
        const float a = float(Random::Range(30, 45)), b = float(Random::Range(30, 45)),
                    c = float(Random::Range(30, 45));
        body->AddTorque(Vec3(a, b, c) * 1000.0f);
    }
}

void props_breakable::LaunchCar() {
    CarController* car = CarController::Instance.get();
    const GameManager* game = GameManager::Instance.get();
    const GameObject* player = game ? game->Player.get() : nullptr;
    if (!car || !player) return;
    const Transform& body = player->transform();
    const bool jump = _PropType == PropType::JumpTrack;
    // For a level car facing +z the jump direction is (0, 1, 1), halfway between up and ahead; the
    // press pushes straight ahead.
    const Vec3 direction = jump ? body.up() + body.forward() : body.forward();
    if (Collider* root = _root_collider.get()) root->SetEnabled(false);
    float impulse = jump ? kJumpTrackImpulse : kPressImpulse;
    // A school bus gets 2500000 * 1.5 = 3750000 from a jump track and 25000 * 1.5 = 37500 from the
    // press.
    if (car->CurrentVehicleType() == VehicleType::SchoolBus) impulse *= kSchoolBusFactor;
    car->AddForce(direction, impulse, ForceMode::Impulse);
    // Only the press in the Desert takes the driving away here; after a jump track the car can
    // still drive.
    if (!jump && Environment() == GameplayEnvironment::Desert) {
        car->disableBehaviour = true;
        car->SetDrag(13);
    }
}

void props_breakable::ScatterPieces() {
    // With no pieces listed the intact look stays, or the prop would vanish with nothing in its
    // place.
    if (MeshRenderer* look = IntactLook.get(); look && !ChildNodes.empty()) look->SetEnabled(false);
    for (const Ref<Rigidbody>& item : ChildNodes) {
        Rigidbody* piece = item.get();
        if (!piece) continue;
        // A waiting piece is woken before its body is made dynamic and pushed.
        if (!piece->gameObject().activeSelf()) piece->gameObject().SetActive(true);
        piece->SetIsKinematic(false);
        piece->SetUseGravity(true);
        piece->AddExplosionForce(float(Random::Range(30, 45)), piece->transform().localPosition(), 10);
    }
}

void props_breakable::RegisterPropInLevelContainer() {
    // The reaction and a binding in level data can both get here; the level must receive one
    // record per prop, or it would put back two.
    if (registered_) return;
    registered_ = true;
    GameObject& root = RootObject();
    const Transform& pose = root.transform();
    auto record = std::make_shared<PropItemCoordinate>(pose.localPosition(), pose.localRotation(),
                                                       pose.localScale());
    // The record is completed before the event, because listeners receive this same shared object.
    record->propParent = pose.parent();
    record->brokenProp = root;
    if (OnPropDestroyedEvent) OnPropDestroyedEvent->InvokeEvent(_PropType, record);
}

void props_breakable::ResetTimeScale() { Time::SetTimeScale(1); }

void props_breakable::Describe(Fields<props_breakable>& f) {
    f.add("_collider", &props_breakable::_collider)
        .add("_root_collider", &props_breakable::_root_collider)
        .add("fmod_sound_name", &props_breakable::fmod_sound_name)
        .add("_PropType", &props_breakable::_PropType)
        .add("ChildNodes", &props_breakable::ChildNodes)
        .add("IntactLook", &props_breakable::IntactLook)
        .add("prop_destruction_delay", &props_breakable::prop_destruction_delay)
        .add("OnUserHitObstacleEvent", &props_breakable::OnUserHitObstacleEvent)
        .add("OnPropDestroyedEvent", &props_breakable::OnPropDestroyedEvent)
        .add("AnimatedProp", &props_breakable::AnimatedProp)
        .add("Prop_Action", &props_breakable::Prop_Action)
        .add("Props_sound_names", &props_breakable::Props_sound_names)
        .add("isDestroyed", &props_breakable::isDestroyed)
        .add("TriggerChance", &props_breakable::TriggerChance)
        .add("DestructionTime", &props_breakable::DestructionTime);
    // These names are what Invoke and the level data refer to, so renaming one means changing its
    // callers too.
    f.op("EnableObjectBehaviour", &props_breakable::EnableObjectBehaviour)
        .op("RegisterPropInLevelContainer", &props_breakable::RegisterPropInLevelContainer)
        .op("ResetTimeScale", &props_breakable::ResetTimeScale);
}

}  // namespace sc
