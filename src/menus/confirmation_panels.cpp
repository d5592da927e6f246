/*
 * Fills and opens the purchase, shortage and unlock panels, and keeps objects hidden while panels
 * cover them. The opening functions look up the panel's shared Instance, set its texts and
 * picture, and open it last; without a panel they log or return. Hiding is counted per object
 * across all ConfirmPanelEvent components, so overlapping panels do not reveal an object too
 * early.
 */
#include "menus/confirmation_panels.h"

#include <map>

#include "menus/menu_records.h"
#include "platform/engine/format.h"
#include "save/game_data.h"
#include "platform/engine/log.h"
#include "platform/ui/rect_transform.h"

namespace sc {
namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// The picture as large as fits in `box` with its own shape; a swatch fills the box.
void ShowPicture(const Ref<Image>& image, const PanelPicture& picture, Vec2 box) {
    if (!image) return;
    image->gameObject().SetActive(picture.shown);
    image->sprite = picture.sprite;
    image->color = picture.tint;
    RectTransform* rect = image->GetComponent<RectTransform>();
    const Texture* texture = picture.sprite.get();
    if (!rect) return;
    rect->sizeDelta = box;
    // Without a usable texture size or box height there is no shape to compute, and the picture
    // keeps the full box.
    if (!texture || texture->width <= 0 || texture->height <= 0 || box.y <= 0) return;
    const float shape = static_cast<float>(texture->width) / static_cast<float>(texture->height);
    // In a 200 by 100 box, a 400 by 100 picture has shape 4 and becomes 200 by 50, while a square
    // one becomes 100 by 100.
    rect->sizeDelta = shape >= box.x / box.y ? Vec2(box.x, box.x / shape) : Vec2(box.y * shape, box.y);
}

}  // namespace

void ConfirmPurchasePanel::Describe(Fields<ConfirmPurchasePanel>& f) {
    f.add("QuestionText", &ConfirmPurchasePanel::QuestionText)
        .add("ItemImage", &ConfirmPurchasePanel::ItemImage)
        .add("PictureBox", &ConfirmPurchasePanel::PictureBox);
    DescribeModal(f);
}

void NotEnoughCashPanel::Describe(Fields<NotEnoughCashPanel>& f) {
    f.add("MessageText", &NotEnoughCashPanel::MessageText);
    DescribeModal(f);
}

void ItemUnlocked::Describe(Fields<ItemUnlocked>& f) {
    f.add("HeadingText", &ItemUnlocked::HeadingText)
        .add("UnlockedText", &ItemUnlocked::UnlockedText)
        .add("UnlockedImage", &ItemUnlocked::UnlockedImage)
        .add("PictureBox", &ItemUnlocked::PictureBox);
    DescribeModal(f);
}

namespace {

// How many shown panels hide each object.
std::map<ObjectId, int>& Hiders() {
    // Shared by all panels and created on first use. It is keyed by id, so it does not keep the
    // objects alive.
    static std::map<ObjectId, int> hiders;
    return hiders;
}

}  // namespace

void ConfirmPanelEvent::OnEnable() {
    if (!ObjectToHide) return;
    // Remembered separately, so OnDisable undoes this very object even if ObjectToHide is changed
    // while the panel is shown.
    hidden_ = ObjectToHide;
    ++Hiders()[hidden_->id()];
    hidden_->SetActive(false);
}

void ConfirmPanelEvent::OnDisable() {
    GameObject* object = hidden_.get();
    // Cleared at once, so a second disable cannot lower the count twice.
    hidden_.reset();
    if (!object) return;
    auto it = Hiders().find(object->id());
    // With two panels over one object the count goes from 2 to 1 and it stays hidden; the second
    // panel brings it to 0 and shows it. A missing entry counts as the last.
    const bool last = it == Hiders().end() || --it->second <= 0;
    if (last && it != Hiders().end()) Hiders().erase(it);
    // A scene that goes, or a game that ends, shows nothing again.
    if (last && !gameObject().beingDestroyed()) object->SetActive(true);
}

void AskToBuy(const std::string& question, const PanelPicture& picture) {
    ConfirmPurchasePanel* panel = ConfirmPurchasePanel::Instance.get();
    if (!panel) {
        Log::Warning("Menus: no purchase prompt to ask: {0}", question);
        return;
    }
    SetText(panel->QuestionText, question);
    ShowPicture(panel->ItemImage, picture, panel->PictureBox);
    panel->Open();
}

void OpenNotEnoughCash(int price) {
    NotEnoughCashPanel* panel = NotEnoughCashPanel::Instance.get();
    if (!panel) {
        Log::Warning("Menus: no not-enough-cash panel for a price of {0}", price);
        return;
    }
    const GameData* data = Record();
    // A price of 500 with 120 coins gives 380; without a record the whole price is named as
    // missing.
    const int short_of = data ? price - data->cash : price;
    SetText(panel->MessageText, Format("It costs {0} coins. You need {1} more.", price, short_of));
    panel->Open();
}

void AnnounceItem(const std::string& heading, const std::string& item, const PanelPicture& picture) {
    // Logged before the panel is looked up, so the unlock leaves a trace even when nothing can be
    // shown.
    Log::Info("Menus: {0}: {1}", heading, item);
    ItemUnlocked* panel = ItemUnlocked::Instance.get();
    if (!panel) return;
    SetText(panel->HeadingText, heading);
    SetText(panel->UnlockedText, item);
    ShowPicture(panel->UnlockedImage, picture, panel->PictureBox);
    panel->Open();
}

// The caller need not know which panel is open, since each call leaves a closed one alone.
void CloseConfirmationPanels() {
    ConfirmPurchasePanel::CloseIfOpen();
    NotEnoughCashPanel::CloseIfOpen();
    ItemUnlocked::CloseIfOpen();
}

}  // namespace sc
