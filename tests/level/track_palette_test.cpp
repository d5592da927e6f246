// An environment's palette repaints the shared track pieces of its level, never the car, and
// repaints props that come back after a respawn.

#include "level/track_palette.h"

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

constexpr Color kTrim{0.86f, 0.18f, 0.12f, 1};
constexpr Color kSeaBlue{0.1f, 0.5f, 0.7f, 1};

// The palette sits on a scenery object beside the pieces, not above them, so it has to reach the
// whole level and not just its own children.
class PaletteTest : public ::testing::Test {
protected:
    PaletteTest() {
        DeclareGameEvents(engine.events());
        level = &GameObject::Create("Level");
        GameObject& scenery = GameObject::Create("Scenery", &level->transform());
        scenery.AddComponent<TrackPalette>().swaps = {{kTrim, kSeaBlue}};
    }
    MeshRenderer& Piece(const char* name, Color colour, GameObject* parent = nullptr) {
        GameObject& piece = GameObject::Create(name, &(parent ? *parent : *level).transform());
        MeshRenderer& renderer = piece.AddComponent<MeshRenderer>();
        renderer.drawMainShape = false;
        // The first part takes the colour under test. The second has a fixed brown-grey that is
        // not in the swap list and must stay as it is.
        renderer.parts = {MeshPart{}, MeshPart{}};
        renderer.parts[0].color = colour;
        renderer.parts[1].color = Color{0.3f, 0.27f, 0.27f, 1};
        return renderer;
    }

    Engine engine;
    Log::Capture quiet;
    GameObject* level = nullptr;
};

TEST_F(PaletteTest, TrackPartsInTheSwappedColourChangeAndTheCarAndOtherColoursKeepTheirs) {
    // Red and green are each 0.01 away from the trim colour, so a near match must be swapped as
    // well. The alpha of 0.5 is kept while the other three channels change.
    MeshRenderer& deck = Piece("Deck", Color{0.87f, 0.17f, 0.12f, 0.5f});
    GameObject& car = GameObject::Create("Car", &level->transform());
    car.SetTag("Player");
    // The body has exactly the trim colour, so just its place under the object tagged as the
    // player's keeps it from being repainted.
    MeshRenderer& body = Piece("Body", kTrim, &car);
    engine.Frame(0.02f);

    EXPECT_EQ(deck.parts[0].color, (Color{kSeaBlue.r, kSeaBlue.g, kSeaBlue.b, 0.5f}));
    EXPECT_EQ(deck.parts[1].color, (Color{0.3f, 0.27f, 0.27f, 1}));
    EXPECT_EQ(body.parts[0].color, kTrim);
}

TEST_F(PaletteTest, APropMadeAgainAfterARespawnTakesThePaletteToo) {
    engine.Frame(0.02f);
    // Made after the palette's first pass, so the repaint that follows the respawn is what has to
    // colour it.
    MeshRenderer& remade = Piece("Ramp", kTrim);
    engine.events().Get<OnPlayerRespawned>("OnPlayerRespawned")->InvokeEvent();
    engine.Frame(0.02f);
    EXPECT_EQ(remade.parts[0].color, kSeaBlue);
}

}  // namespace
}  // namespace sc
