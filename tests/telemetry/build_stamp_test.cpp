#include <gtest/gtest.h>

#include "core/gameplay_world.h"
#include "core/menu_intro_helper.h"
#include "menus/daily_reward_panel.h"
#include "menus/exit_prompt_panel.h"
#include "menus/ui_controller.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace sc::test {
namespace {

// Back on the main menu brings up the exit prompt, which carries the label: holding Back there
// shows the build date, letting go hides it.
TEST(BuildStamp, TheExitPromptShowsTheBuildDateOnlyWhileBackIsHeld) {
    GameplayWorld world;
    Helper::SplashAnimationShown = true;
    ASSERT_TRUE(world.engine.scenes().LoadScene(2));
    world.RunFor(0.1);
    GameObject* menu = GameObject::Find("MainMenuPanel");
    ASSERT_TRUE(menu && UiController::Instance);
    const ExitPromptPanel* panel = UiController::Instance->GetPanel<ExitPromptPanel>();
    ASSERT_TRUE(panel);
    GameObject* prompt = &panel->gameObject();
    ASSERT_TRUE(menu->activeSelf());
    if (DailyReward* daily = DailyReward::Instance.get()) daily->ClosePanel();  // first visit's
    Transform* label = prompt->transform().Find("BuildStamp");
    ASSERT_TRUE(label);
    GameObject* stamp = &label->gameObject();
    // One frame of the player loop with the Escape key down or up.
    const auto frame = [&](bool held) {
        Input::BeginEvents();
        Input::SetKey(Key::Escape, held);
        Input::EndEvents(0.016f);
        world.engine.Frame(0.016f);
    };
    frame(true);
    frame(true);
    EXPECT_TRUE(prompt->activeSelf()) << "Back on the main menu asks to quit";
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(stamp->activeSelf());
    EXPECT_EQ(stamp->GetComponent<Text>()->text.substr(10, 3), " - ") << "date - time";
    frame(false);
    frame(false);
    EXPECT_FALSE(stamp->activeSelf());
    EXPECT_TRUE(prompt->activeSelf()) << "letting go of Back answers nothing";
    Input::Reset();
}

}  // namespace
}  // namespace sc::test
