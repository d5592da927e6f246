#pragma once
// The house ad network: the game's own advertising service. It serves the game's promotion
// cards (assets/ads/house_ads.json: a car, an environment, the daily reward) as banners and as
// full-screen interstitial and rewarded adverts, drawn through the UI layer. Like a real network
// it takes time to start and to load, can fail to fill or to show at configurable rates, and
// calls every handler back on its own thread.
//
// The runner installs one network for the run (--ads house|none|flaky); tests install one with
// the settings they need. The game reaches it through Current().

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/ad_unit.h"
#include "platform/engine/math.h"
#include "platform/engine/service_thread.h"

namespace sc {

/// One promotion the house network serves.
struct PromotionCard {
    std::string title;     ///< "Rocket Car Green"
    std::string subtitle;  ///< one line under it
    std::string action;    ///< the call-to-action button, "Drive it"
    Color color{0.2f, 0.2f, 0.3f, 1};   ///< card background
    Color accent{1, 0.8f, 0.1f, 1};     ///< stripe and button
};

class AdNetwork {
public:
    struct Settings {
        double initSeconds = 0.3;       ///< service time initialisation takes
        bool initAnswers = true;        ///< false: the completion never comes
        double loadSeconds = 0.8;       ///< service time one load takes
        double loadFailRate = 0;        ///< share of loads that fail, 0..1
        double showFailRate = 0;        ///< share of full-screen shows that fail, 0..1
        bool fills = true;              ///< false: every load fails with "No fill"
        std::vector<AdFormat> unfilled; ///< formats that are never filled
        double rewardSeconds = 5;       ///< countdown of a rewarded advert, real seconds
        /// Seconds after which a full-screen advert closes itself, as a player tapping the close
        /// button would (headless runs); 0: only the player closes it.
        double closeAfterSeconds = 0;
        uint32_t seed = 1;              ///< of the fill and show outcomes
    };

    /// The settings of --ads house, none and flaky; nothing for another name.
    static std::optional<Settings> Named(const std::string& name);

    explicit AdNetwork(Settings settings);
    ~AdNetwork();

    /// Replaces the installed network.
    static void Install(std::unique_ptr<AdNetwork> network);
    /// The installed network; installs "house" on first use. Main thread.
    static AdNetwork& Current();
    static void Uninstall();

    /// Starts the network; onComplete is called on the network's thread when it is ready.
    void Initialize(std::function<void()> onComplete);
    /// Devices that get test adverts (kept; the house network serves the same cards to all).
    void SetTestDeviceIds(std::vector<std::string> ids);

    std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize size,
                                           AdPosition position);
    std::shared_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId);
    std::shared_ptr<FullScreenAd> CreateRewarded(const std::string& unitId);

    // The published test units.
    static constexpr const char* kTestBannerUnit = "house-test-banner";
    static constexpr const char* kTestInterstitialUnit = "house-test-interstitial";
    static constexpr const char* kTestRewardedUnit = "house-test-rewarded";

    const Settings& settings() const { return settings_; }
    /// Changes the outcomes from now on (tests script them). Main thread.
    void SetRates(double loadFailRate, double showFailRate);
    void SetUnfilled(std::vector<AdFormat> formats);
    const PromotionCard& card(int index) const;
    ServiceThread& thread() { return thread_; }

private:
    friend class AdUnit;
    friend class FullScreenAd;
    /// Whether the next load fills, and the card it brings. Network thread.
    bool RollLoad(AdFormat format, int& card);
    /// Whether the next show fails. Main thread.
    bool RollShowFails();

    Settings settings_;
    std::vector<PromotionCard> cards_;
    std::vector<std::string> testDevices_;
    std::mutex rollMutex_;
    std::mt19937 random_;
    int nextCard_ = 0;
    ServiceThread thread_{"HouseAds"};  // last: stops while the network still lives
};

}  // namespace sc
