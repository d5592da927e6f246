/*
 * Drives button panels with keys and a gamepad, and checks which button is highlighted and which
 * clicks arrive. MakePanel builds a canvas with four buttons whose clicks go by name to a ClickLog
 * on the same canvas, and Press plays one key stroke over several frames. The tests cover moving
 * by layout, which of several panels takes the input, layers and prompts that cover a panel, and
 * how the highlight is drawn. Highlights are read after an engine frame, because navigation
 * updates them there.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/button_navigation.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_scene.h"

namespace sc::test {
namespace {

// Records the clicks of the panel's buttons by name.
class ClickLog final : public Component {
public:
    std::vector<std::string> clicks;
    void Clicked(const std::string& name) { clicks.push_back(name); }
    // Publishes the method under the name that the onClick entries give as a string; the two must
    // match.
    static void Describe(Fields<ClickLog>& f) { f.op("Clicked", &ClickLog::Clicked); }
};

// Takes its object's canvas off screen.
class CanvasHider final : public Component {
public:
    // Looks for the canvas on its own object and does not check for null, so it has to be added to
    // the object that holds the Canvas.
    void Hide() { GetComponent<Canvas>()->SetEnabled(false); }
    static void Describe(Fields<CanvasHider>& f) { f.op("Hide", &CanvasHider::Hide); }
};

class ButtonNavigationTest : public UiScene {
protected:
    ButtonNavigationTest() {
        ComponentRegistry::Register<ClickLog>("ClickLog");
        ComponentRegistry::Register<CanvasHider>("CanvasHider");
    }

    // A panel of three buttons in a row, A B C from left to right, and D under B.
    ButtonNavigation& MakePanel(int sortingOrder = 0) {
        GameObject& panel = MakeCanvas(sortingOrder);
        ClickLog& log = panel.AddComponent<ClickLog>();
        // Filled in the order the panels are made, not by sorting order: logs[0] belongs to the
        // first panel, whether it lies on top or below.
        logs.push_back(&log);
        const struct {
            const char* name;
            // Offsets from the canvas centre, with y growing downwards, so D at y = 200 lies below
            // B. Buttons of 200 x 100 at these steps leave gaps of 100 and never overlap.
            Vec2 at;
        } buttons[] = {{"A", {-300, 0}}, {"B", {0, 0}}, {"C", {300, 0}}, {"D", {0, 200}}};
        for (const auto& b : buttons) {
            GameObject& object = MakeRect(panel, b.name, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), b.at,
                                          Vec2(200, 100));
            Button& button = object.AddComponent<Button>();
            // A click calls Clicked on the log with the button's own name as the argument.
            button.onClick.push_back({Ref<Component>(&log), "Clicked", OperationArgument(b.name)});
        }
        return panel.AddComponent<ButtonNavigation>();
    }
    Button& ButtonOf(ButtonNavigation& navigation, const std::string& name) {
        for (Button* b : navigation.gameObject().GetComponentsInChildren<Button>(true))
            if (b->name() == name) return *b;
        // A reference cannot be null, so a wrong name throws and fails the test with that name in
        // the message.
        throw std::runtime_error("no button " + name);
    }
    // The key goes down and comes up again with an engine frame after each, so two calls in a row
    // are two separate presses. It stays down across a frame, so a held key must not count twice.
    void Press(Key key) {
        Frame([&] { Input::SetKey(key, true); });
        engine.Frame(1.0 / 60);
        Frame([&] { Input::SetKey(key, false); });
        engine.Frame(1.0 / 60);
    }
    // Gives an empty string when nothing is highlighted, so a comparison fails instead of
    // dereferencing null.
    std::string Highlighted(const ButtonNavigation& n) {
        return n.highlighted() ? n.highlighted()->name() : "";
    }

    std::vector<ClickLog*> logs;
};

TEST_F(ButtonNavigationTest, ArrowsFollowTheLayoutAndSkipButtonsThatCannotBeTaken) {
    ButtonNavigation& panel = MakePanel();
    panel.firstSelected = &ButtonOf(panel, "B");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Highlighted(panel), "B") << "the panel's first choice";
    Press(Key::Down);
    EXPECT_EQ(Highlighted(panel), "D");
    // Up leads from D back to B, and Right from there to C.
    Press(Key::Up);
    Press(Key::Right);
    EXPECT_EQ(Highlighted(panel), "C");
    Press(Key::Right);
    EXPECT_EQ(Highlighted(panel), "C") << "nothing further right";

    ButtonOf(panel, "B").interactable = false;
    // From C at x = 300 the nearest button to the left is B at 0, now not interactable, so the
    // search goes on to A at -300.
    Press(Key::Left);
    EXPECT_EQ(Highlighted(panel), "A") << "a button that cannot be taken is passed by";
    // With A hidden and B not interactable, only C and D can still take the highlight.
    ButtonOf(panel, "A").gameObject().SetActive(false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Highlighted(panel), "C") << "a highlight never stays on a hidden button";
}

TEST_F(ButtonNavigationTest, EnterClicksTheHighlightOfTheTopPanelOnly) {
    ButtonNavigation& below = MakePanel(0);
    ButtonNavigation& above = MakePanel(5);
    engine.Frame(1.0 / 60);
    Press(Key::Return);
    EXPECT_TRUE(logs[0]->clicks.empty()) << "the panel below keeps still";
    // No firstSelected is set, so the highlight starts on A, the first button made.
    EXPECT_EQ(logs[1]->clicks, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(ButtonOf(above, "A").highlighted);

    // Only the canvas is disabled; the panel object and its buttons stay active, so the navigation
    // itself has to clear the highlight.
    above.GetComponent<Canvas>()->SetEnabled(false);  // the top panel goes off screen
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(ButtonOf(above, "A").highlighted) << "a hidden panel shows no highlight";
    Frame([] { Input::AddGamepad(1); Input::SetGamepadButton(1, GamepadButton::A, true); });
    engine.Frame(1.0 / 60);
    EXPECT_EQ(logs[0]->clicks, (std::vector<std::string>{"A"})) << "the controller's A";
    EXPECT_EQ(Highlighted(below), "A");
}

TEST_F(ButtonNavigationTest, AFullScreenLayerAboveTakesTheKeysAway) {
    MakePanel(0);
    GameObject& advert = MakeCanvas(1000);
    // Anchors from 0 to 1 with no extra size stretch the rectangle over the whole canvas. The
    // advert has no ButtonNavigation, so it blocks the keys by covering the panel, not by
    // competing for them.
    MakeRect(advert, "Backdrop", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    engine.Frame(1.0 / 60);
    Press(Key::Return);
    EXPECT_TRUE(logs[0]->clicks.empty()) << "no press reaches the panel under an advert";
    advert.GetComponent<Canvas>()->SetEnabled(false);
    Press(Key::Return);
    EXPECT_EQ(logs[0]->clicks, (std::vector<std::string>{"A"}));
}

TEST_F(ButtonNavigationTest, APromptOverThePanelTakesTheHighlightAndGivesItBack) {
    ButtonNavigation& panel = MakePanel();
    GameObject& prompt = MakeRect(panel.gameObject(), "Prompt", Vec2(0), Vec2(1), Vec2(0.5f),
                                  Vec2(0), Vec2(0));  // drawn over the buttons, takes pointers
    GameObject& ok = MakeRect(prompt, "OK", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0, 300),
                              Vec2(200, 100));
    // Clicks of the prompt go to the panel's own log under another name, which shows whether OK or
    // a covered button was taken.
    ok.AddComponent<Button>().onClick.push_back(
        {Ref<Component>(logs[0]), "Clicked", OperationArgument("OK")});
    // The prompt starts hidden so that the highlight first settles on C, the place it must return
    // to.
    prompt.SetActive(false);
    panel.firstSelected = &ButtonOf(panel, "C");
    engine.Frame(1.0 / 60);
    ASSERT_EQ(Highlighted(panel), "C");

    prompt.SetActive(true);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Highlighted(panel), "OK") << "the buttons under the prompt are passed by";
    // A, B, C and D are all still active and interactable; only the prompt over them keeps the
    // arrow from reaching them.
    Press(Key::Left);
    EXPECT_EQ(Highlighted(panel), "OK") << "nothing to reach under the prompt";
    Press(Key::Return);
    EXPECT_EQ(logs[0]->clicks, (std::vector<std::string>{"OK"}));
    prompt.SetActive(false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Highlighted(panel), "C") << "back where the player was";
}

TEST_F(ButtonNavigationTest, OnePressClicksOnceThoughItUncoversThePanelBelow) {
    ButtonNavigation& above = MakePanel(5);  // made first, so it handles the keys first
    // Here logs[0] is the top panel's and logs[1] that of the panel below.
    MakePanel(0);
    // The top panel's button takes its panel off screen, as a Close or a Confirm does.
    Canvas& top = *above.GetComponent<Canvas>();
    CanvasHider& hider = above.gameObject().AddComponent<CanvasHider>();
    // Added after the logging entry, so A now both records its click and hides its canvas.
    ButtonOf(above, "A").onClick.push_back({Ref<Component>(&hider), "Hide", {}});
    engine.Frame(1.0 / 60);
    Press(Key::Return);
    EXPECT_FALSE(top.enabled());
    // Hiding the canvas makes the lower panel the top one while the key is still down, and its
    // turn to handle keys comes later. It must ignore that press both then and in the frame that
    // follows.
    EXPECT_TRUE(logs[1]->clicks.empty()) << "the panel uncovered did not take the same press";
    Press(Key::Return);
    EXPECT_EQ(logs[1]->clicks, (std::vector<std::string>{"A"})) << "the next press is its own";
}

TEST_F(ButtonNavigationTest, TheHighlightIsDrawnAsAFrame) {
    ButtonNavigation& panel = MakePanel();
    engine.Frame(1.0 / 60);
    const auto commands = BuildUiDrawList();
    EXPECT_EQ(commands.size(), 4u + 4u) << "four buttons and the four bars of one frame";
    // No engine frame runs between the two lists, so the drawing must follow the button's flag
    // directly: the four bars go and the four buttons stay.
    ButtonOf(panel, "A").highlighted = false;
    EXPECT_EQ(BuildUiDrawList().size(), 4u);
}

}  // namespace
}  // namespace sc::test
