/*
 * Builds one widget at a time, plays touches, keys and typed text into it, and checks its state
 * and what it calls; the last three tests read the UI draw list to see how images are cut and
 * fitted. A widget's event is bound by operation name to the Listener on the shared canvas, which
 * turns each call into a string in its heard list. At the fixture's screen size the canvas scale
 * is 1, so coordinates in the tests are both canvas units and pixels.
 */
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_scene.h"

namespace sc::test {
namespace {

/// Records the values its operations get.
class Listener final : public Component {
public:
    std::vector<std::string> heard;
    static void Describe(Fields<Listener>& f) {
        // These names are what To passes in a binding, so the two must match.
        f.op("clicked", &Listener::clicked).op("flag", &Listener::flag);
        f.op("number", &Listener::number).op("text", &Listener::text);
    }

private:
    void clicked() { heard.push_back("clicked"); }
    void flag(bool on) { heard.push_back(on ? "true" : "false"); }
    // Multiplies by 100 and cuts off the fraction, so 0.25 is heard as "25". A product just below
    // a whole number would be heard as one less.
    void number(float v) { heard.push_back(std::to_string(int(v * 100))); }
    void text(const std::string& t) { heard.push_back("'" + t + "'"); }
};

class WidgetsTest : public UiScene {
protected:
    WidgetsTest() {
        // The base fixture does not know this type, so it is registered here before one is added.
        ComponentRegistry::Register<Listener>("Listener");
        canvas = &MakeCanvas();
        listener = &canvas->AddComponent<Listener>();
    }
    OperationBinding To(const char* operation) { return OperationBinding{listener, operation, {}}; }
    // Gives the image a picture of that many texels (no pixels: only its shape counts here).
    static void ShowPicture(Image& image, int width, int height) {
        auto texture = std::make_shared<Texture>();
        texture->width = width;
        texture->height = height;
        image.sprite = AssetRef<Texture>("picture.png", texture);
    }

    GameObject* canvas = nullptr;
    Listener* listener = nullptr;
};

TEST_F(WidgetsTest, AButtonClicksOnlyWhenReleasedOverItself) {
    GameObject& object = MakeRect(*canvas, "OK", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    Button& button = object.AddComponent<Button>();
    button.onClick = {To("clicked")};
    Tap(1, {150, 150}, true);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(button.tint(), button.pressedColor);
    Tap(1, {150, 150}, false);
    Tap(1, {150, 150}, true);
    // The press began on the button, but (900, 900) lies outside its area of 100 to 300 by 100 to
    // 200, so the list still holds one click.
    Tap(1, {900, 900}, false);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"clicked"});
    button.interactable = false;
    Tap(1, {150, 150}, true);
    Tap(1, {150, 150}, false);
    EXPECT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(button.tint(), button.disabledColor);
}

TEST_F(WidgetsTest, AToggleFlipsAndTellsItsState) {
    GameObject& object = MakeRect(*canvas, "Music", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    GameObject& mark = MakeRect(object, "Check", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.graphic = &mark;
    toggle.onValueChanged = {To("flag")};
    for (int i = 0; i < 2; ++i) {
        Tap(1, {50, 50}, true);
        Tap(1, {50, 50}, false);
    }
    // The toggle starts out on, which is why the first of the two taps reports false.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"false", "true"}));
    EXPECT_TRUE(mark.activeSelf());
    // The second argument turns the callback off, while the check mark must still follow the new
    // state.
    toggle.SetIsOn(false, false);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(listener->heard.size(), 2u) << "a quiet change calls nothing";
}

TEST_F(WidgetsTest, ASliderFollowsTheFingerWithinItsEnds) {
    GameObject& object = MakeRect(*canvas, "Volume", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40});
    GameObject& fill = MakeRect(object, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Slider& slider = object.AddComponent<Slider>();
    slider.fill = fill.GetComponent<Image>();
    slider.onValueChanged = {To("number")};
    // The slider spans x from 100 to 500, so 200 gives (200 - 100) / 400 = 0.25, heard as "25".
    Tap(1, {200, 120}, true);                                  // a quarter along
    // x = 1000 would give 2.25, which is held at the maximum of 1. The lift at the same place
    // changes nothing and so adds no third call.
    Frame([] { Input::SetTouch(1, Vec2(1000, 120), true); });  // past the end
    Tap(1, {1000, 120}, false);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"25", "100"}));
    EXPECT_EQ(fill.GetComponent<Image>()->fillAmount(), 1);
    slider.wholeNumbers = true;
    slider.maxValue = 10;
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.value(), 3);
    // Comparisons with NaN are false, so an ordinary range check could let it through.
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(slider.value(), 3) << "a value that is not a number is refused";
}

TEST_F(WidgetsTest, AnInputFieldTakesTypedTextUpToItsLimit) {
    GameObject& object = MakeRect(*canvas, "Name", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 60});
    GameObject& label =
        MakeRect(object, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
    InputField& field = object.AddComponent<InputField>();
    field.textComponent = &label.AddComponent<Text>();
    field.placeholder = "Your name";
    field.characterLimit = 5;
    field.onEndEdit = {To("text")};
    // Called by hand because Frame handles input and UI events without running the engine's own
    // frame. It puts the placeholder into the label.
    field.Start();
    EXPECT_EQ(label.GetComponent<Text>()->text, "Your name");
    Frame([] { Input::AddText("Zoé"); });
    EXPECT_EQ(field.text(), "") << "no keyboard before a click";
    Tap(1, {10, 10}, true);
    Tap(1, {10, 10}, false);
    // Z, o, é, R and a fill the limit of five, and the rest is dropped. In UTF-8 é takes two
    // bytes, so a limit counted in bytes would have stopped at "ZoéR".
    Frame([] { Input::AddText("Zoé\tRacer"); });
    EXPECT_EQ(field.text(), "ZoéRa") << "five characters, a tab dropped, é counted once";
    for (int i = 0; i < 2; ++i)
        Frame([] {
            // Down and up fall within one frame, so the key is no longer held when the UI handles
            // it, yet the press must still delete one character. The two rounds remove "a" and
            // "R".
            Input::SetKey(Key::Backspace, true);
            Input::SetKey(Key::Backspace, false);
        });
    EXPECT_EQ(field.text(), "Zoé");
    // Here the key stays down into the next frame, and still just one character goes.
    Frame([] { Input::SetKey(Key::Backspace, true); });
    Frame([] { Input::SetKey(Key::Backspace, false); });
    EXPECT_EQ(field.text(), "Zo") << "a two-byte character goes whole";
    // The press alone ends the edit, with no lift needed.
    Tap(1, {900, 900}, true);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"'Zo'"})
        << "a click elsewhere ends the edit";
    EXPECT_FALSE(field.isFocused());
}

TEST_F(WidgetsTest, AScrollViewDragsItsContentWithinBoundsAndTakesTheFingerFromAButton) {
    GameObject& view = MakeRect(*canvas, "List", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300});
    // The content is 900 tall in a view of 300 and hangs from its top, so its y can run from 0
    // down to 300 - 900 = -600.
    GameObject& content = MakeRect(view, "Content", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 900});
    GameObject& item = MakeRect(content, "Item", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100});
    Button& button = item.AddComponent<Button>();
    button.onClick = {To("clicked")};
    ScrollView& scroll = view.AddComponent<ScrollView>();
    scroll.content = content.GetComponent<RectTransform>();

    Tap(1, {200, 50}, true);
    EXPECT_TRUE(button.isPressed());
    // The finger moves 30 pixels up, enough to count as a drag and cancel the press, so the later
    // lift makes no click.
    Frame([] { Input::SetTouch(1, Vec2(200, 20), true); });
    EXPECT_FALSE(button.isPressed()) << "a drag takes the finger from the button";
    Frame([] { Input::SetTouch(1, Vec2(200, -2000), true); });
    Tap(1, {200, -2000}, false);
    EXPECT_TRUE(listener->heard.empty()) << "no click after a scroll";
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->ScreenRect().y, 300 - 900)
        << "stops at the end";
    // With the content at -600, the item covers -600 to -500. The point lies on the content's own
    // image instead.
    EXPECT_EQ(UiEventSystem::Raycast({200, 50}), &content)
        << "the item scrolled out of view is not hit";
    // A positive amount moves the content back towards its start, where y = 0 is the limit.
    scroll.Scroll(100);
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->ScreenRect().y, 0)
        << "the wheel stops at the top";

    const std::vector<UiDrawCommand> commands = BuildUiDrawList();
    int clips = 0;
    // The comparison adds 1 or 0. The one scroll view must open exactly one clip.
    for (const UiDrawCommand& c : commands) clips += c.kind == UiDrawCommand::Kind::PushClip;
    EXPECT_EQ(clips, 1);
}

TEST_F(WidgetsTest, AFilledImageDrawsItsShownPartWithItsTint) {
    struct Case {
        FillOrigin origin;
        UiRect rect;
        Vec2 uvMin, uvMax;
    };
    // Rectangle and texture range are cut by the same fraction, so the picture is cropped and not
    // squeezed. A quarter of 400 is 100: from the left it runs from 0 with u up to 0.25, from the
    // right it starts at 300 with u from 0.75. These fractions are exact in binary, which lets the
    // checks below compare floats for equality.
    const Case cases[] = {
        {FillOrigin::Left, {0, 0, 100, 50}, {0, 0}, {0.25f, 1}},
        {FillOrigin::Right, {300, 0, 100, 50}, {0.75f, 0}, {1, 1}},
        {FillOrigin::Top, {0, 0, 400, 12.5f}, {0, 0}, {1, 0.25f}},
        {FillOrigin::Bottom, {0, 37.5f, 400, 12.5f}, {0, 0.75f}, {1, 1}},
    };
    GameObject& bar = MakeRect(*canvas, "Bar", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 50});
    Image& image = *bar.GetComponent<Image>();
    image.color = Color{0.2f, 0.9f, 0.3f, 1};
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image.fillOrigin = c.origin;
        const std::vector<UiDrawCommand> commands = BuildUiDrawList();
        ASSERT_EQ(commands.size(), 1u);
        const UiDrawCommand& d = commands[0];
        EXPECT_EQ(d.rect.x, c.rect.x) << EnumName(c.origin);
        EXPECT_EQ(d.rect.y, c.rect.y) << EnumName(c.origin);
        EXPECT_EQ(d.rect.width, c.rect.width) << EnumName(c.origin);
        EXPECT_EQ(d.rect.height, c.rect.height) << EnumName(c.origin);
        EXPECT_EQ(d.uvMin, c.uvMin) << EnumName(c.origin);
        EXPECT_EQ(d.uvMax, c.uvMax) << EnumName(c.origin);
        EXPECT_EQ(d.color, image.color);
    }
    image.SetFillAmount(0);
    EXPECT_TRUE(BuildUiDrawList().empty()) << "an empty bar draws nothing";
}

TEST_F(WidgetsTest, ACroppedPictureKeepsItsProportionsInATileOfAnyShape) {
    struct Case {
        Vec2 tile;
        int textureWidth, textureHeight;
        Vec2 uvMin, uvMax;
    };
    // The tile stays filled and the texture range shrinks about its centre. A 400x50 tile is 8:1,
    // so it shows 1/8 of a square picture's height: (1 - 0.125) / 2 = 0.4375 is cut from the top
    // and the same from the bottom.
    const Case cases[] = {
        {{400, 50}, 100, 100, {0, 0.4375f}, {1, 0.5625f}},  // wide tile: a band across the middle
        {{100, 100}, 200, 100, {0.25f, 0}, {0.75f, 1}},     // square tile, wide picture
        {{160, 90}, 16, 9, {0, 0}, {1, 1}},                 // the same shape: all of it
    };
    for (const Case& c : cases) {
        GameObject& tile = MakeRect(*canvas, "Tile", {0, 0}, {0, 0}, {0, 0}, {0, 0}, c.tile);
        Image& image = *tile.GetComponent<Image>();
        ShowPicture(image, c.textureWidth, c.textureHeight);
        image.cropToFill = true;
        const std::vector<UiDrawCommand> commands = BuildUiDrawList();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].uvMin, c.uvMin) << c.tile.x << "x" << c.tile.y;
        EXPECT_EQ(commands[0].uvMax, c.uvMax) << c.tile.x << "x" << c.tile.y;
        // Removed at once, as a tile left on the canvas would add a second command to the next
        // round's list.
        Engine::Current().DestroyImmediate(tile);
    }
}

TEST_F(WidgetsTest, AnIconKeepsItsProportionsCentredInABoxOfAnyShape) {
    struct Case {
        Vec2 box;
        int textureWidth, textureHeight;
        Vec2 offset, size;  // of the drawn rectangle within the box
    };
    // Here the drawn rectangle shrinks to fit instead of the texture range. The smaller of the two
    // ratios sets the size: for 128x64 in 100x100 it is 100 / 128 = 0.78, giving 100x50, and the
    // 50 left over is split into 25 above and 25 below.
    const Case cases[] = {
        {{40, 100}, 64, 64, {0, 30}, {40, 40}},     // a tall box: a square in its middle
        {{100, 40}, 64, 64, {30, 0}, {40, 40}},     // a wide one
        {{100, 100}, 128, 64, {0, 25}, {100, 50}},  // a wide icon in a square
    };
    for (const Case& c : cases) {
        GameObject& box = MakeRect(*canvas, "Box", {0, 0}, {0, 0}, {0, 0}, {0, 0}, c.box);
        Image& image = *box.GetComponent<Image>();
        ShowPicture(image, c.textureWidth, c.textureHeight);
        image.preserveAspect = true;
        const UiRect whole = box.GetComponent<RectTransform>()->ScreenRect();
        const std::vector<UiDrawCommand> commands = BuildUiDrawList();
        ASSERT_EQ(commands.size(), 1u);
        const UiRect& drawn = commands[0].rect;
        // The factor is 1 at the fixture's size. Deriving it from the box keeps the expected
        // values right if that screen size changes.
        const float scale = whole.width / c.box.x;  // reference pixels to the screen's
        EXPECT_NEAR(drawn.x - whole.x, c.offset.x * scale, 0.01f) << c.box.x << "x" << c.box.y;
        EXPECT_NEAR(drawn.y - whole.y, c.offset.y * scale, 0.01f) << c.box.x << "x" << c.box.y;
        EXPECT_NEAR(drawn.width, c.size.x * scale, 0.01f) << c.box.x << "x" << c.box.y;
        EXPECT_NEAR(drawn.height, c.size.y * scale, 0.01f) << c.box.x << "x" << c.box.y;
        Engine::Current().DestroyImmediate(box);
    }
}

}  // namespace
}  // namespace sc::test
