/*
 * Touching the coin counts it and sets move; from then on FixedUpdate, while the game is in
 * GamePlay, asks FlightTarget for a point and steps toward it with FlightStep until the coin
 * arrives and is switched off. The count is taken at the touch, so it does not depend on the
 * flight finishing.
 */
#include "level/coin_mover.h"

#include <glm/geometric.hpp>

#include "core/game_manager.h"
#include "level/gameplay_sound.h"
#include "level/player_tags.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace sc {
namespace {

constexpr float kFlightPerStep = 1;   // metres
constexpr float kSpinPerStep = 1;     // degrees about the downward axis
constexpr float kDepthInFront = 5;    // metres in front of the camera

}  // namespace

Vec3 CoinMover::FlightStep(Vec3 from, Vec3 target) {
    const Vec3 offset = target - from;
    const float distance = glm::length(offset);
    // Returning the target itself prevents overshoot and a division by zero at distance 0. From
    // 2.5 m away, with a fixed target, the distances left are 1.5, 0.5 and then 0.
    if (distance <= kFlightPerStep) return target;
    return from + offset / distance * kFlightPerStep;
}

void CoinMover::Start() {
    if (const GameManager* game = GameManager::Instance.get()) ui_element_gameobject = game->coin_base;
}

void CoinMover::OnTriggerEnter(Collider& other) {
    // The move flag doubles as the latch: several car colliders may enter, and just the first may
    // count the coin.
    if (move || !OwnTagIsPlayer(other)) return;
    move = true;
    if (star_hit_particle)
        Instantiate(star_hit_particle, transform().position(), Quat(1, 0, 0, 0));
    if (GameManager* game = GameManager::Instance.get()) {
        ++game->coinsToAdd;
        game->UpdateLevelCoins();
    }
    PlayGameplaySound(f_mod_sound_name, "Coins");
}

// Worked out anew for each flight step, so the coin keeps heading for the icon while the camera
// moves.
bool CoinMover::FlightTarget(Vec3& target) const {
    const GameObject* icon = ui_element_gameobject.get();
    const Camera* camera = Camera::main();
    if (!icon || !camera) return false;
    const RectTransform* rect = icon->GetComponent<RectTransform>();
    const Vec3 screen = rect ? Vec3(rect->ScreenCenter(), 0) : camera->WorldToScreenPoint(icon->transform().position());
    target = camera->ScreenToWorldPoint(Vec3(screen.x, screen.y, screen.z + kDepthInFront));
    return true;
}

void CoinMover::FixedUpdate() {
    const GameManager* game = GameManager::Instance.get();
    if (!game || game->CurrentGameState() != GameState::GamePlay) return;
    if (move) {
        Vec3 target;
        // Without an icon or camera the coin has nowhere to go: it ends where it was picked up.
        if (!FlightTarget(target)) target = transform().position();
        const Vec3 next = FlightStep(transform().position(), target);
        transform().SetPosition(next);
        // FlightStep returns the target itself on arrival, which makes this zero; the test below
        // compares squared length, so its tolerance is 1e-5 m.
        const Vec3 left = next - target;
        if (glm::dot(left, left) < 1e-10f) {
            gameObject().SetActive(false);
            return;
        }
    }
    transform().Rotate(Vec3(0, -kSpinPerStep, 0), Space::World);
}

void CoinMover::Describe(Fields<CoinMover>& f) {
    f.add("ui_element_gameobject", &CoinMover::ui_element_gameobject)
        .add("star_hit_particle", &CoinMover::star_hit_particle)
        .add("f_mod_sound_name", &CoinMover::f_mod_sound_name)
        .add("move", &CoinMover::move);
}

}  // namespace sc
