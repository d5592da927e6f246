#include <gtest/gtest.h>

#include "core/gameplay_world.h"
#include "core/menu_intro_helper.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace sc::test {
namespace {

TEST(BuildStamp, TheMenuShowsTheBuildDateOnlyWhileBackIsHeld) {
    GameplayWorld world;
    Helper::SplashAnimationShown = true;
    ASSERT_TRUE(world.engine.scenes().LoadScene(2));
    world.RunFor(0.1);
    GameObject* menu = GameObject::Find("MainMenuPanel");
    ASSERT_TRUE(menu);
    Transform* label = menu->transform().Find("BuildStamp");
    ASSERT_TRUE(label);
    GameObject* stamp = &label->gameObject();
    EXPECT_FALSE(stamp->activeSelf());
    EXPECT_EQ(stamp->GetComponent<Text>()->text.substr(10, 3), " - ") << "date - time";
    Input::SetKey(Key::Escape, true);
    world.RunFor(0.05);
    EXPECT_TRUE(stamp->activeSelf());
    Input::SetKey(Key::Escape, false);
    world.RunFor(0.05);
    EXPECT_FALSE(stamp->activeSelf());
}

}  // namespace
}  // namespace sc::test
