#include "platform/physics/physics_components.h"

#include "physics_scene.h"
#include "platform/engine/template.h"
#include "platform/physics/capsule_collider.h"

namespace sc::test {
namespace {

// Templates set the fields directly, past the setters' checks: the physics makes them safe.
TEST(PhysicsComponentsTest, BadValuesFromATemplateAreMadeSafe) {
    RegisterPhysicsComponents();
    PhysicsScene scene;
    const auto source = Template::Parse("tests/bad_crate.json", R"({
        "name": "Crate", "position": [0, 5, 0],
        "components": [
            { "type": "Rigidbody", "mass": -5, "drag": -1, "constraints": 1024,
              "collisionDetectionMode": 9 },
            { "type": "BoxCollider", "size": [-2, -2, -2],
              "material": { "dynamicFriction": -3, "bounciness": 4 } } ],
        "children": [ { "name": "Pole", "components": [
            { "type": "CapsuleCollider", "direction": 7, "radius": -0.5, "height": 3 } ] } ] })");
    ASSERT_NE(source, nullptr);
    GameObject& crate = Instantiate(*source);
    scene.Step(10);
    Rigidbody& body = Body(crate);
    EXPECT_EQ(body.mass(), 1);
    EXPECT_EQ(body.drag(), 0);
    EXPECT_EQ(body.constraints(), 0);
    EXPECT_LT(body.position().y, 5);  // it falls as a 1 kg body
    EXPECT_NEAR(crate.GetComponent<BoxCollider>()->bounds().size.x, 2, 0.1f);
    const Bounds pole = crate.transform().Find("Pole")->gameObject().GetComponent<CapsuleCollider>()->bounds();
    EXPECT_NEAR(pole.size.y, 3, 0.1f);  // along y, the axis an unknown direction falls back to
}

}  // namespace
}  // namespace sc::test
