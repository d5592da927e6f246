#pragma once
// One advert of the house ad network: a banner, an interstitial or a rewarded advert. The game
// sets its handlers, loads it, asks whether it has loaded, shows it and destroys it, on the main
// thread. Every handler is called on the network's thread, never on the main thread: a game
// that touches its objects from one must hand the work to the main-thread queue.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/engine/object.h"

namespace sc {

class AdNetwork;
class GameObject;
struct PromotionCard;

class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    /// The callbacks of the network, each called on the network's thread.
    struct Handlers {
        std::function<void()> loaded = {};
        std::function<void(const std::string& error)> failedToLoad = {};
        std::function<void()> opening = {};
        std::function<void()> closed = {};
        std::function<void(const std::string& error)> failedToShow = {};
        std::function<void()> earnedReward = {};
    };

    AdUnit(AdNetwork& network, AdFormat format, std::string unitId);
    virtual ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    /// Sets the handlers; do it before Load. Main thread.
    void SetHandlers(Handlers handlers);
    /// Asks the network for an advert; loaded or failedToLoad follows after the load time.
    void Load();
    /// The advert has arrived and can be shown. Any thread.
    bool IsLoaded() const { return loaded_.load(); }
    /// Takes the advert off the screen for good; no handler is called after this returns.
    void Destroy();

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

protected:
    /// Calls one handler on the network's thread, unless destroyed by then.
    void Fire(std::function<void()> Handlers::*handler);
    /// Has the network's thread call one handler as soon as it can.
    void PostFire(std::function<void()> Handlers::*handler);
    void Fire(std::function<void(const std::string&)> Handlers::*handler, std::string error);
    /// The view of the card this advert serves; creates it the first time. Main thread.
    GameObject* View(const char* layout);
    /// Drops the view object. Main thread.
    void RemoveView();
    /// A show refused (not loaded, a failed show); failedToShow follows.
    void RefuseShow(const std::string& error);
    /// A shown advert, or one whose show failed, is used up: it must be loaded anew.
    void Spend() { loaded_.store(false); }

    AdNetwork& network_;

private:
    friend class HouseAdView;
    /// The player closed the full-screen advert (or it closed itself). Main thread.
    void ClosedByPlayer();
    /// A rewarded advert's countdown ran out. Main thread.
    void RewardCompleted();

    const AdFormat format_;
    const std::string unitId_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
    std::recursive_mutex handlersMutex_;  // held while a handler runs, so Destroy waits for it
    Handlers handlers_;
    std::atomic<int> card_{0};  // the promotion card the load brought

protected:
    Ref<GameObject> view_;
};

/// A banner at one of the seven positions.
class BannerAd final : public AdUnit {
public:
    BannerAd(AdNetwork& network, std::string unitId, BannerSize size, AdPosition position);
    ~BannerAd() override;
    /// Puts the loaded banner on the screen; nothing before it has loaded. Main thread.
    void Show();
    void Hide();
    bool visible() const { return visible_; }
    BannerSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    BannerSize size_;
    AdPosition position_;
    bool visible_ = false;
};

/// A full-screen advert: an interstitial, or a rewarded advert that pays once its countdown has
/// run out.
class FullScreenAd final : public AdUnit {
public:
    FullScreenAd(AdNetwork& network, AdFormat format, std::string unitId);
    ~FullScreenAd() override;
    /// Covers the screen with the advert; opening follows, then closed when the player closes it.
    /// Not loaded, or a failed show: failedToShow. Main thread.
    void Show();
    /// On the screen now.
    bool showing() const;
};

}  // namespace sc
