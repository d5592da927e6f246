/*
 * Flattens the object trees of the canvases into draw commands and finds how much of such a list
 * is hidden. The builder walks each tree depth first and emits an object's image and text before
 * those of its children, so list order is paint order and later commands cover earlier ones.
 * Scroll views enclose their children's commands in a push and pop pair, which nests like a stack.
 * Commands borrow texture pointers from the sprites but copy the text, so a list must not be used
 * after those textures are gone.
 */
#include "platform/ui/ui_draw_list.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"

namespace sc {
namespace {

constexpr float kHighlightWidth = 6;  // reference pixels of the highlight frame

Color Multiply(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The shown part of a filled image and the matching part of its texture.
void ApplyFill(const Image& image, UiDrawCommand& command) {
    const float f = image.fillAmount();
    // A full image keeps its whole rectangle and texture range. At 0 the size becomes 0 and
    // AddImage drops the command.
    if (f >= 1) return;
    UiRect& r = command.rect;
    switch (image.fillOrigin) {
        case FillOrigin::Left:
            r.width *= f;
            command.uvMax.x = f;
            break;
        case FillOrigin::Right:
            // The move needs the full width, so it comes before the shrink. With x 100, width 200
            // and f 0.25, x becomes 250, the width 50 and uvMin.x 0.75: the right quarter stays
            // where it was.
            r.x += r.width * (1 - f);
            r.width *= f;
            command.uvMin.x = 1 - f;
            break;
        case FillOrigin::Top:
            r.height *= f;
            command.uvMax.y = f;
            break;
        case FillOrigin::Bottom:
            r.y += r.height * (1 - f);
            r.height *= f;
            command.uvMin.y = 1 - f;
            break;
    }
}

// The middle of the texture with the rectangle's proportions.
void ApplyCrop(const Image& image, UiDrawCommand& command) {
    const Texture* texture = image.sprite.get();
    const UiRect& r = command.rect;
    if (!image.cropToFill || !texture || texture->width <= 0 || texture->height <= 0 ||
        r.width <= 0 || r.height <= 0)
        return;
    // The ratio of the two aspects tells which axis to cut. A 100 by 100 rectangle with a 200 by
    // 100 texture gives 1 / 2 = 0.5, so x shows 0.25 to 0.75 of the texture and y all of it.
    const float shown = (r.width / r.height) / (float(texture->width) / float(texture->height));
    const int axis = shown < 1 ? 0 : 1;  // x: the texture is wider than the rectangle
    const float part = axis == 0 ? shown : 1 / shown;
    command.uvMin[axis] = (1 - part) / 2;
    command.uvMax[axis] = 1 - (1 - part) / 2;
}

// The largest rectangle of the texture's proportions inside the image's, centred in it.
void ApplyFit(const Image& image, UiDrawCommand& command) {
    const Texture* texture = image.sprite.get();
    UiRect& r = command.rect;
    if (!image.preserveAspect || !texture || texture->width <= 0 || texture->height <= 0 ||
        r.width <= 0 || r.height <= 0)
        return;
    const float aspect = float(texture->width) / float(texture->height);
    // A square texture in a 200 by 100 rectangle gives min(200, 100 * 1) = 100 for both sides, and
    // x then moves right by 50.
    const float width = std::min(r.width, r.height * aspect), height = width / aspect;
    r.x += (r.width - width) / 2;
    r.y += (r.height - height) / 2;
    r.width = width;
    r.height = height;
}

UiDrawCommand Command(UiDrawCommand::Kind kind, const UiRect& rect, Color color) {
    UiDrawCommand command;
    command.kind = kind;
    command.rect = rect;
    command.color = color;
    return command;
}

class Builder {
public:
    explicit Builder(std::vector<UiDrawCommand>& out) : out_(out) {}

    void Visit(const GameObject& object, float scale) {
        if (!object.activeInHierarchy()) return;
        const RectTransform* rect = object.GetComponent<RectTransform>();
        const ScrollView* scroll = object.GetComponent<ScrollView>();
        if (rect) {
            const UiRect r = rect->ScreenRect();
            if (const Image* image = object.GetComponent<Image>(); image && image->enabled())
                AddImage(*image, r, scale);
            if (const Text* text = object.GetComponent<Text>(); text && text->enabled())
                AddText(*text, r, scale);
            // Pushed after the object's own image and text, so the clip applies to the children
            // only.
            if (scroll && scroll->enabled())
                out_.push_back(Command(UiDrawCommand::Kind::PushClip, r, Color::white));
        }
        // A nested canvas is left to the loop in BuildUiDrawList; entering it here would list its
        // subtree twice and with the wrong scale.
        for (const Transform* child : object.transform().children())
            if (!child->gameObject().GetComponent<Canvas>()) Visit(child->gameObject(), scale);
        // Repeats the condition of the push, so that the pairs match; LastScreenCover counts on
        // that.
        if (rect && scroll && scroll->enabled())
            out_.push_back(Command(UiDrawCommand::Kind::PopClip, UiRect{}, Color::white));
    }

private:
    void AddImage(const Image& image, const UiRect& r, float scale) {
        UiDrawCommand command = Command(UiDrawCommand::Kind::Image, r, image.color);
        const Selectable* s = image.GetComponent<Selectable>();
        if (s && s->enabled()) command.color = Multiply(command.color, s->tint());
        command.texture = image.sprite.get();
        ApplyFill(image, command);
        // Crop and fit start from the whole rectangle and would overwrite the range or size the
        // fill has just cut, so a partly filled image skips them.
        if (image.fillAmount() >= 1) {
            ApplyCrop(image, command);
            ApplyFit(image, command);
        }
        if (command.rect.width > 0 && command.rect.height > 0 && command.color.a > 0)
            out_.push_back(std::move(command));
        // Uses the uncut r, and comes after the visibility test, so even an image that was dropped
        // gets its frame.
        if (s && s->enabled() && s->highlighted) AddFrame(r, s->highlightColor, scale);
    }

    // Four bars just outside the rectangle.
    void AddFrame(const UiRect& r, Color color, float scale) {
        // At scale 1 the bars are 6 pixels thick; at 0.25 they would be 1.5, and the floor makes
        // them 2.
        const float t = std::max(2.0f, kHighlightWidth * scale);
        // The top and bottom bars run t past both sides to fill the corners, while the side bars
        // keep to the rectangle's height. No two bars overlap, so a translucent colour stays even.
        const UiRect bars[] = {{r.x - t, r.y - t, r.width + 2 * t, t},
                               {r.x - t, r.y + r.height, r.width + 2 * t, t},
                               {r.x - t, r.y, t, r.height},
                               {r.x + r.width, r.y, t, r.height}};
        for (const UiRect& bar : bars) out_.push_back(Command(UiDrawCommand::Kind::Image, bar, color));
    }

    void AddText(const Text& text, const UiRect& r, float scale) {
        if (text.text.empty() || text.color.a <= 0) return;
        UiDrawCommand command = Command(UiDrawCommand::Kind::Text, r, text.color);
        command.text = text.text;
        command.fontSize = text.fontSize * scale;
        command.alignment = text.alignment;
        out_.push_back(std::move(command));
    }

    std::vector<UiDrawCommand>& out_;
};

}  // namespace

std::vector<UiDrawCommand> BuildUiDrawList() {
    std::vector<UiDrawCommand> commands;
    Builder builder(commands);
    const Vec2 screen(Screen::width(), Screen::height());
    for (const Canvas* canvas : Canvas::Sorted())
        builder.Visit(canvas->gameObject(), canvas->ScaleFactor(screen));
    return commands;
}

// Scans the whole list because a later cover replaces an earlier one: for cover, text, cover the
// result is 2. A textured image never counts, since its texture may have transparent parts.
std::optional<size_t> LastScreenCover(const std::vector<UiDrawCommand>& commands, Vec2 size) {
    std::optional<size_t> cover;
    int clips = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const UiDrawCommand& c = commands[i];
        if (c.kind == UiDrawCommand::Kind::PushClip) ++clips;
        if (c.kind == UiDrawCommand::Kind::PopClip) --clips;
        if (c.kind == UiDrawCommand::Kind::Image && !c.texture && c.color.a >= 1 && clips == 0 &&
            c.rect.x <= 0 && c.rect.y <= 0 && c.rect.right() >= size.x && c.rect.bottom() >= size.y)
            cover = i;
    }
    return cover;
}

}  // namespace sc
