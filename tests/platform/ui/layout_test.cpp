/*
 * Checks where UI rectangles land on window shapes from full HD down to a single pixel, and that
 * pointer hits agree with them. Elements are built once and the screen is resized afterwards with
 * no frame in between, so rectangles and hits must follow the current size whenever they are asked
 * for. The first test compares them with values worked out from the anchors and ExpectedScale, the
 * second looks at the shipped HUD's buttons, and the third raycasts through overlapping elements.
 */
#include <cmath>

#include "platform/engine/template.h"
#include "platform/ui/button.h"
#include "ui_scene.h"

namespace sc::test {
namespace {

struct Shape {
    const char* label;
    int width, height;
};

const Shape kShapes[] = {
    {"16:9 full HD", 1920, 1080}, {"16:9 small", 1280, 720}, {"4:3", 1024, 768},
    {"21:9", 2560, 1080},         {"portrait", 720, 1280},   {"tiny", 3, 2},
    {"one pixel", 1, 1},
};

// The canvas scale, worked out by hand: halfway (in log2) between width and height ratios.
float ExpectedScale(const Shape& s) {
    // The square root of the product is that halfway point. 1280x720 gives sqrt(0.667 * 0.667) =
    // 0.667, and portrait 720x1280 gives sqrt(0.375 * 1.185), again 0.667.
    return std::sqrt((s.width / 1920.0f) * (s.height / 1080.0f));
}

class LayoutTest : public UiScene {};

TEST_F(LayoutTest, AnchoredRectanglesHoldOnEveryWindowShape) {
    GameObject& canvas = MakeCanvas();
    // Screen y grows downwards, so anchors and pivot at (1, 1) tie this square to the bottom
    // right, 40 units in from both edges.
    GameObject& corner = MakeRect(canvas, "Corner", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {220, 220});
    // The anchors span the full width, so the size of -100 means 100 units narrower than the
    // canvas. The centred pivot splits that into 50 on each side.
    GameObject& bar = MakeRect(canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-100, 40});
    GameObject& middle =
        MakeRect(canvas, "Middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    GameObject& inner = MakeRect(middle, "Inner", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.label);
        Screen::SetSize(s.width, s.height);
        const float k = ExpectedScale(s);
        const float W = s.width, H = s.height;
        const UiRect c = corner.GetComponent<RectTransform>()->ScreenRect();
        // Tolerances grow with the window, as rounding in the float coordinates does.
        EXPECT_NEAR(c.right(), W - 40 * k, 1e-3 * W);
        EXPECT_NEAR(c.bottom(), H - 40 * k, 1e-3 * H);
        EXPECT_NEAR(c.width, 220 * k, 1e-3 * W);
        EXPECT_NEAR(c.height, c.width, 1e-4f) << "square on every shape";
        const UiRect b = bar.GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(b.x, 50 * k, 1e-3 * W);
        // At 1280x720 this is 1280 - 66.7 = 1213.3 pixels.
        EXPECT_NEAR(b.width, std::max(0.0f, W - 100 * k), 1e-3 * W) << "stretched with the width";
        EXPECT_NEAR(b.y, 20 * k, 1e-3 * H);
        const UiRect m = middle.GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(m.center().x, W / 2, 1e-3 * W);
        EXPECT_NEAR(m.center().y, H / 2, 1e-3 * H);
        const UiRect i = inner.GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(i.x, m.x, 1e-3 * W);
        EXPECT_NEAR(i.width, m.width / 2, 1e-3 * W) << "anchored to its parent's rectangle";
        for (const UiRect& r : {c, b, m, i}) {
            EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
                        std::isfinite(r.height));
            EXPECT_GE(r.width, 0);
            EXPECT_GE(r.height, 0);
        }
    }
}

TEST_F(LayoutTest, TheDrivingButtonsOfTheHudStayOnScreenAndApartOnEveryWindowShape) {
    Resources::SetRoot(STUNTCAR_ASSETS);
    const Template* hud = Template::Load("ui/gameplay_hud");
    ASSERT_NE(hud, nullptr);
    GameObject& root = Instantiate(*hud);
    const char* names[] = {"Gas", "Reverse", "Brake", "FrontLean", "BackLean"};
    for (const Shape& s : kShapes) {
        if (s.width < 100) continue;  // too small to hold anything apart
        SCOPED_TRACE(s.label);
        Screen::SetSize(s.width, s.height);
        std::vector<UiRect> rects;
        for (const char* name : names) {
            Transform* button = root.transform().Find(std::string("Controls/") + name);
            ASSERT_NE(button, nullptr) << name;
            const UiRect r = button->gameObject().GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GE(r.x, 0) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.right(), s.width) << name;
            EXPECT_LE(r.bottom(), s.height) << name;
            // Measured against the shorter side: at 1280x720 a button must be wider than 36
            // pixels.
            EXPECT_GT(r.width, 0.05f * std::min(s.width, s.height))
                << name << " big enough to press";
            rects.push_back(r);
        }
        // Starting b after a takes each pair once, ten pairs for five buttons.
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const UiRect overlap = rects[a].Intersect(rects[b]);
                // One zero side makes the product zero, so buttons that merely share an edge pass.
                EXPECT_EQ(overlap.width * overlap.height, 0) << names[a] << " and " << names[b];
            }
    }
}

TEST_F(LayoutTest, PointersHitTheTopmostElementThatTakesThem) {
    // At the fixture's 1920x1080 the canvas scale is 1, so the sizes and positions below are also
    // screen pixels.
    GameObject& low = MakeCanvas(0);
    GameObject& high = MakeCanvas(5);
    GameObject& back = MakeRect(low, "Back", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject& front = MakeRect(low, "Front", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    GameObject& glass = MakeRect(low, "Glass", {0, 0}, {0, 0}, {0, 0}, {150, 150}, {20, 20});
    glass.GetComponent<Image>()->raycastTarget = false;
    GameObject& popup = MakeRect(high, "Popup", {0, 0}, {0, 0}, {0, 0}, {900, 500}, {100, 100});
    GameObject& hidden = MakeRect(low, "Hidden", {0, 0}, {0, 0}, {0, 0}, {600, 600}, {50, 50});
    hidden.SetActive(false);

    struct Case {
        Vec2 point;
        GameObject* expected;
    };
    // Rectangles include their near edge and exclude their far one. Front covers 100 up to 300, so
    // 299 hits it while 300 falls through to Back, and x = 1920 is already off the screen.
    const Case cases[] = {
        {{10, 10}, &back},    {{150, 150}, &front}, {{155, 155}, &front},  // glass lets it through
        {{299, 299}, &front}, {{300, 300}, &back},  {{950, 550}, &popup},  // the higher canvas
        {{610, 610}, &back},  {{-5, 10}, nullptr},  {{1920, 10}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiEventSystem::Raycast(c.point), c.expected) << c.point.x << ", " << c.point.y;
    // Half the size gives a scale of 0.5, so Front now covers 50 to 150 and takes (80, 80), which
    // belonged to Back before.
    Screen::SetSize(960, 540);
    EXPECT_EQ(UiEventSystem::Raycast({80, 80}), &front) << "hits follow the layout to other shapes";
}

}  // namespace
}  // namespace sc::test
