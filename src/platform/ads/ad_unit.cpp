/*
 * Takes an advert from loading through showing to its end. Load posts a delayed task that rolls
 * for a fill and stores the card; Show builds the view on the calling thread, and the results are
 * posted so that handlers run on the network's thread. Those tasks hold weak references, so a unit
 * its owner has dropped is not kept alive by them. Once Destroy has run, neither a load nor a
 * handler gets through.
 */
#include "platform/ads/ad_unit.h"

#include "platform/ads/ad_network.h"
#include "platform/ads/house_ad_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/template.h"

namespace sc {

AdUnit::AdUnit(AdNetwork& network, AdFormat format, std::string unitId)
    : network_(network), format_(format), unitId_(std::move(unitId)) {}

// The view is left to HouseAdView, which removes itself once its advert is gone: the last owner
// may let go on the network's thread, where no object may be touched.
AdUnit::~AdUnit() = default;

void AdUnit::SetHandlers(Handlers handlers) {
    const std::lock_guard lock(handlersMutex_);
    handlers_ = std::move(handlers);
}

void AdUnit::Load() {
    if (destroyed_.load()) return;
    // The earlier fill is given up at once, so the unit counts as not loaded until the new answer
    // comes.
    loaded_.store(false);
    // shared_from_this needs a unit owned by a shared_ptr, which is how AdNetwork creates them;
    // one built on the stack would throw here.
    network_.thread_.PostAfter(network_.settings().loadSeconds,
                               [weak = std::weak_ptr<AdUnit>(shared_from_this())] {
        const std::shared_ptr<AdUnit> self = weak.lock();
        if (!self || self->destroyed_.load()) return;
        int card = 0;
        if (self->network_.RollLoad(self->format_, card)) {
            // Stored before the loaded flag, so a thread that sees the flag set also sees the new
            // card.
            self->card_.store(card);
            self->loaded_.store(true);
            self->Fire(&Handlers::loaded);
        } else {
            self->Fire(&Handlers::failedToLoad, "No fill");
        }
    });
}

void AdUnit::Destroy() {
    {
        // The flag and the handlers change under one lock. If a handler is running on the
        // network's thread, this waits for it, and none starts afterwards.
        const std::lock_guard lock(handlersMutex_);
        destroyed_.store(true);
        handlers_ = {};
    }
    loaded_.store(false);
    // Touches game objects, so Destroy must not be called from the network's thread.
    RemoveView();
}

void AdUnit::Fire(std::function<void()> Handlers::*handler) {
    // Held throughout the handler's call, so handlers cannot be replaced or cleared by another
    // thread while one of them runs.
    const std::lock_guard lock(handlersMutex_);
    if (destroyed_.load() || !(handlers_.*handler)) return;
    (handlers_.*handler)();
}

void AdUnit::Fire(std::function<void(const std::string&)> Handlers::*handler, std::string error) {
    const std::lock_guard lock(handlersMutex_);
    if (destroyed_.load() || !(handlers_.*handler)) return;
    (handlers_.*handler)(error);
}

GameObject* AdUnit::View(const char* layout) {
    // A view that still exists is reused as it is; Present is called here only for a new one.
    if (GameObject* existing = view_.get()) return existing;
    const Template* source = Template::Load(layout);
    if (!source) return nullptr;
    GameObject& view = Instantiate(*source);
    // Keeps the advert on screen through a scene change.
    DontDestroyOnLoad(view);
    if (HouseAdView* card = view.GetComponent<HouseAdView>())
        card->Present(shared_from_this(), network_.card(card_.load()), network_.settings());
    view_ = &view;
    return &view;
}

void AdUnit::RemoveView() {
    // Qualified because the member Destroy would otherwise hide the engine's function.
    if (GameObject* view = view_.get()) sc::Destroy(*view);
    view_.reset();
}

void AdUnit::RefuseShow(const std::string& error) {
    // Posted even though the failure is already known, so the handler runs on the network's thread
    // like the others and not inside the caller's Show.
    network_.thread_.Post([weak = std::weak_ptr<AdUnit>(shared_from_this()), error] {
        if (const std::shared_ptr<AdUnit> self = weak.lock())
            self->Fire(&Handlers::failedToShow, error);
    });
}

// Carries which handler to call, not the handler itself, so one replaced before the task runs is
// called in its new form.
void AdUnit::PostFire(std::function<void()> Handlers::*handler) {
    network_.thread_.Post([weak = std::weak_ptr<AdUnit>(shared_from_this()), handler] {
        if (const std::shared_ptr<AdUnit> self = weak.lock()) self->Fire(handler);
    });
}

void AdUnit::ClosedByPlayer() {
    // The view goes first, on the calling thread, so it has been let go before the closed handler
    // is posted.
    RemoveView();
    PostFire(&Handlers::closed);
}

void AdUnit::RewardCompleted() { PostFire(&Handlers::earnedReward); }

BannerAd::BannerAd(AdNetwork& network, std::string unitId, BannerSize size, AdPosition position)
    : AdUnit(network, AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

BannerAd::~BannerAd() = default;

void BannerAd::Show() {
    // A banner that is not loaded is passed over silently; unlike a full-screen advert it reports
    // no failed show.
    if (!IsLoaded()) return;
    GameObject* view = View("ads/banner");
    if (!view) return;
    if (HouseAdView* card = view->GetComponent<HouseAdView>()) card->PlaceBanner(size_, position_);
    view->SetActive(true);
    visible_ = true;
}

void BannerAd::Hide() {
    visible_ = false;
    // Deactivated but kept, so the next Show can bring the same view back.
    if (GameObject* view = view_.get()) view->SetActive(false);
}

FullScreenAd::FullScreenAd(AdNetwork& network, AdFormat format, std::string unitId)
    : AdUnit(network, format, std::move(unitId)) {}

FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::Show() {
    if (!IsLoaded()) {
        RefuseShow("Ad not loaded");
        return;
    }
    // Rolled before the view is built, so a failed show never flashes on screen. It calls Spend as
    // a successful show does, whereas a missing layout does not.
    if (network_.RollShowFails()) {
        Spend();
        RefuseShow("The ad could not be shown");
        return;
    }
    if (!View("ads/fullscreen")) {
        RefuseShow("The ad layout is missing");
        return;
    }
    Spend();
    PostFire(&Handlers::opening);
}

// Read from the view itself, so it turns false with RemoveView and there is no separate flag to
// keep in step.
bool FullScreenAd::showing() const { return view_.get() != nullptr; }

}  // namespace sc
