/*
 * Start adds the number of templates to the level total. The first player entry then spends the
 * spawner, and spawnCoins creates the first three templates as children and moves them to the
 * places PatternPositions returns. Places and coins are matched by index, so the order of both
 * lists matters.
 */
#include "level/coins_spawner.h"

#include "core/game_manager.h"
#include "level/player_tags.h"
#include "platform/engine/log.h"

namespace sc {

// With shape 2, an anchor at (0, 0, 0) and height 2, the places are (0, 0, 0), (0, 2, 3) and (0,
// 2, 7).
std::vector<Vec3> CoinsSpawner::PatternPositions(int shape, Vec3 a, float height) {
    switch (shape) {
        case 0: return {a, a + Vec3(0, 0, -3), a + Vec3(0, 0, 3)};
        case 1: return {a + Vec3(0, 1, 0), a + Vec3(0, 0, -3), a + Vec3(0, 0, 3)};
        case 2: return {a, a + Vec3(0, height, 3), a + Vec3(0, height, 7)};
        case 3: return {a, a + Vec3(0, 3, 0), a + Vec3(0, 6, 0)};
        default: return {};
    }
}

void CoinsSpawner::Start() {
    GameManager* game = GameManager::Instance.get();
    if (!game) return;
    game->totalLevelCoins += static_cast<int>(coinsModel.size());
    Log::Info("Coins Start: {0}", game->totalLevelCoins);
}

void CoinsSpawner::OnTriggerEnter(Collider& other) {
    if (spent_ || !RootIsPlayer(other)) return;
    spent_ = true;
    spawnCoins(spawnCoinsAt ? spawnCoinsAt->position() : transform().position());
    bxc = GetComponent<BoxCollider>();
    if (BoxCollider* box = bxc.get()) box->SetEnabled(false);
}

void CoinsSpawner::spawnCoins(Vec3 spawnAt) {
    if (coinsModel.size() < 3) {
        Log::Warning("CoinsSpawner {0}: {1} coin templates, three are needed", name(),
                     static_cast<int>(coinsModel.size()));
        return;
    }
    std::vector<GameObject*> coins;
    for (int i = 0; i < 3; ++i) {
        const Template* model = coinsModel[size_t(i)].get();
        if (!model) return;
        GameObject& coin = Instantiate(*model);
        coin.transform().SetParent(&transform(), true);
        coins.push_back(&coin);
    }
    const std::vector<Vec3> places = PatternPositions(coinsShape, spawnAt, height);
    // The loop runs over the places, so an unknown shape moves nothing. A pattern must not return
    // more than three places, or coins would be indexed past its end.
    for (size_t i = 0; i < places.size(); ++i) coins[i]->transform().SetPosition(places[i]);
}

void CoinsSpawner::Describe(Fields<CoinsSpawner>& f) {
    f.add("coinsShape", &CoinsSpawner::coinsShape)
        .add("coinsModel", &CoinsSpawner::coinsModel)
        .add("spawnCoinsAt", &CoinsSpawner::spawnCoinsAt)
        .add("bxc", &CoinsSpawner::bxc)
        .add("height", &CoinsSpawner::height);
}

}  // namespace sc
