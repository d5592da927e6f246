#pragma once
// The small modal panels of the menu, opened over the screen on show: the purchase prompt, the
// not-enough-cash notice and the announcement of an item bought or unlocked. Each registers
// with the screen controller, starts hidden and goes on the back stack when opened, so Back or
// its own close button takes it away and leaves the screen below as it was. The screens that
// sell and give things fill in the texts and the picture; the panels decide nothing.

#include <string>

#include "menus/ui_controller.h"
#include "platform/engine/asset_ref.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sc {

/// What a panel shows of the item: a picture, or a swatch of a colour, or nothing.
struct PanelPicture {
    AssetRef<Texture> sprite;  ///< none: a plain swatch of the tint
    Color tint = Color::white;
    bool shown = false;

    static PanelPicture Of(const AssetRef<Texture>& sprite) { return {sprite, Color::white, true}; }
    static PanelPicture Swatch(Color tint) { return {{}, tint, true}; }
};

template <class T>
class ModalPanel : public MenuPanel {
public:
    static inline Ref<T> Instance;

    void Awake() override {
        Instance = static_cast<T*>(this);
        if (UiController* controller = UiController::Instance.get())
            controller->AddPanel(static_cast<T&>(*this));
        gameObject().SetActive(false);
    }
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
        MenuPanel::OnDestroy();
    }
    /// Over the screen on show, on the back stack.
    void Open() {
        if (UiController* controller = UiController::Instance.get())
            controller->Open(*this);
        else
            enableThis();
    }
    /// Hidden and off the back stack; the screen below stays as it is.
    void ClosePanel() {
        if (UiController* controller = UiController::Instance.get())
            controller->Close(*this);
        else
            disableThis();
    }
    static bool IsOpen() { return Instance && Instance->gameObject().activeSelf(); }
    static void CloseIfOpen() {
        if (IsOpen()) Instance->ClosePanel();
    }

protected:
    template <class Panel>
    static void DescribeModal(Fields<Panel>& f) {
        f.op("enableThis", &Panel::enableThis)
            .op("disableThis", &Panel::disableThis)
            .op("ClosePanel", &Panel::ClosePanel);
    }
};

/// "Buy this for so much?": its confirm button is bound to the garage's purchase.
class ConfirmPurchasePanel final : public ModalPanel<ConfirmPurchasePanel> {
public:
    Ref<Text> QuestionText;
    Ref<Image> ItemImage;
    Vec2 PictureBox{440, 220};  ///< reference pixels a picture fits in, keeping its shape

    static void Describe(Fields<ConfirmPurchasePanel>& f);
};

/// The balance is short of a price; offers the shop's free coins.
class NotEnoughCashPanel final : public ModalPanel<NotEnoughCashPanel> {
public:
    Ref<Text> MessageText;

    static void Describe(Fields<NotEnoughCashPanel>& f);
};

/// A car, paint or environment is the player's now, bought or unlocked.
class ItemUnlocked final : public ModalPanel<ItemUnlocked> {
public:
    Ref<Text> HeadingText;
    Ref<Text> UnlockedText;
    Ref<Image> UnlockedImage;
    Vec2 PictureBox{440, 220};  ///< reference pixels a picture fits in, keeping its shape

    static void Describe(Fields<ItemUnlocked>& f);
};

/// Hides `ObjectToHide` while its own object is shown, and shows it again after, once no other
/// panel shown over it hides it too.
class ConfirmPanelEvent final : public BaseComponent {
public:
    Ref<GameObject> ObjectToHide;
    std::string f_mod_sound_name;

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> hidden_;  // what this one hides now

public:
    static void Describe(Fields<ConfirmPanelEvent>& f) {
        f.add("ObjectToHide", &ConfirmPanelEvent::ObjectToHide)
            .add("f_mod_sound_name", &ConfirmPanelEvent::f_mod_sound_name);
    }
};

/// Opens the purchase prompt with its question and the item's picture.
void AskToBuy(const std::string& question, const PanelPicture& picture);
/// Opens the not-enough-cash notice for an item of `price` coins.
void OpenNotEnoughCash(int price);
/// Opens the announcement: `heading` ("PURCHASED", "UNLOCKED"), what it is, and its picture.
void AnnounceItem(const std::string& heading, const std::string& item, const PanelPicture& picture);
/// Closes the prompt, the notice and the announcement, wherever they are on the back stack.
void CloseConfirmationPanels();

}  // namespace sc
