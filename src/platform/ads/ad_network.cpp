/*
 * Plays the part of an advertising service inside the game. It creates banner and full-screen
 * units, and those units come back to it to roll whether a load or a show succeeds and to learn
 * which card they carry. Delayed work runs on the service thread, while shows are rolled on the
 * main thread, so the rolls and the setters share rollMutex_. One installed network serves the
 * run, and Current() creates a default one on demand.
 */
#include "platform/ads/ad_network.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace sc {
namespace {

std::unique_ptr<AdNetwork> g_installed;

// Takes the first three numbers and fixes alpha at 1, so [0.1, 0.5, 0.9, 0.2] loses its 0.2. A
// short array or a non-number anywhere in it gives the fallback.
Color ReadColor(const nlohmann::json& value, Color fallback) {
    if (!value.is_array() || value.size() < 3) return fallback;
    for (const auto& c : value)
        if (!c.is_number()) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1};
}

// The cards of assets/ads/house_ads.json; one plain card when the file is missing or broken.
std::vector<PromotionCard> LoadCards() {
    std::vector<PromotionCard> cards;
    const auto text = Resources::LoadText("ads/house_ads.json");
    // Exceptions are turned off: broken text yields a discarded value, which is not an object and
    // so ends at the plain card just as a missing file does.
    const auto root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (root.is_object() && root.contains("cards") && root["cards"].is_array()) {
        for (const auto& entry : root["cards"]) {
            // A title is the one thing a card must have; an absent subtitle, action or colour
            // takes its default.
            if (!entry.is_object() || !entry.value("title", nlohmann::json()).is_string()) continue;
            PromotionCard card;
            card.title = entry["title"].get<std::string>();
            card.subtitle = entry.value("subtitle", "");
            card.action = entry.value("action", "Play");
            card.color = ReadColor(entry.value("color", nlohmann::json()), card.color);
            card.accent = ReadColor(entry.value("accent", nlohmann::json()), card.accent);
            cards.push_back(std::move(card));
        }
    }
    // The list must never stay empty, because card() takes a remainder by its size.
    if (cards.empty()) {
        Log::Warning("HouseAds: ads/house_ads.json has no cards; serving the plain card");
        cards.push_back({"StuntCar", "Flip it. Jump it. Finish it.", "Play", {}, {}});
    }
    return cards;
}

}  // namespace

std::optional<AdNetwork::Settings> AdNetwork::Named(const std::string& name) {
    Settings settings;
    if (name == "house") return settings;
    // Loads still take their time and then answer with a failure, so callers go through the same
    // waiting as with a real fill.
    if (name == "none") {
        settings.fills = false;
        return settings;
    }
    if (name == "flaky") {
        settings.initSeconds = 2;
        settings.loadSeconds = 3;
        settings.loadFailRate = 0.5;
        settings.showFailRate = 0.25;
        return settings;
    }
    // An unknown name gives nothing rather than the house settings, so the caller can tell a
    // mistyped one.
    return std::nullopt;
}

// The generator starts from the configured seed, so the same order of rolls gives the same
// outcomes on each run.
AdNetwork::AdNetwork(Settings settings)
    : settings_(settings), cards_(LoadCards()), random_(settings.seed) {}

AdNetwork::~AdNetwork() = default;

void AdNetwork::Install(std::unique_ptr<AdNetwork> network) { g_installed = std::move(network); }

AdNetwork& AdNetwork::Current() {
    if (!g_installed) g_installed = std::make_unique<AdNetwork>(Settings{});
    return *g_installed;
}

// Units refer to their network without owning it, so they must not be used once it has been
// removed or replaced.
void AdNetwork::Uninstall() { g_installed.reset(); }

void AdNetwork::Initialize(std::function<void()> onComplete) {
    if (!settings_.initAnswers) return;
    thread_.PostAfter(settings_.initSeconds, [done = std::move(onComplete)] {
        if (done) done();
    });
}

void AdNetwork::SetTestDeviceIds(std::vector<std::string> ids) { testDevices_ = std::move(ids); }

std::shared_ptr<BannerAd> AdNetwork::CreateBanner(const std::string& unitId, BannerSize size,
                                                  AdPosition position) {
    return std::make_shared<BannerAd>(*this, unitId, size, position);
}

std::shared_ptr<FullScreenAd> AdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<FullScreenAd>(*this, AdFormat::Interstitial, unitId);
}

std::shared_ptr<FullScreenAd> AdNetwork::CreateRewarded(const std::string& unitId) {
    return std::make_shared<FullScreenAd>(*this, AdFormat::Rewarded, unitId);
}

void AdNetwork::SetRates(double loadFailRate, double showFailRate) {
    const std::lock_guard lock(rollMutex_);
    settings_.loadFailRate = loadFailRate;
    settings_.showFailRate = showFailRate;
}

const PromotionCard& AdNetwork::card(int index) const {
    // The index grows with each fill and wraps here: with 3 cards, index 4 serves card 1.
    return cards_[static_cast<size_t>(index) % cards_.size()];
}

void AdNetwork::SetUnfilled(std::vector<AdFormat> formats) {
    const std::lock_guard lock(rollMutex_);
    settings_.unfilled = std::move(formats);
}

bool AdNetwork::RollLoad(AdFormat format, int& card) {
    const std::lock_guard lock(rollMutex_);
    // This and the unfilled formats are settled before the draw, so such loads do not advance the
    // random sequence.
    if (!settings_.fills) return false;
    if (std::find(settings_.unfilled.begin(), settings_.unfilled.end(), format) !=
        settings_.unfilled.end())
        return false;
    // Draws lie from 0 up to but not including 1. At a rate of 0.5 a draw of 0.3 fails and 0.7
    // fills; a rate of 0 never fails.
    if (std::uniform_real_distribution<double>(0, 1)(random_) < settings_.loadFailRate)
        return false;
    // Advances on a fill only, so a failed load does not skip a card. On failure the caller's
    // value is left alone.
    card = nextCard_++;
    return true;
}

bool AdNetwork::RollShowFails() {
    const std::lock_guard lock(rollMutex_);
    // Draws from the same generator as the loads, so an extra show shifts the outcome of later
    // loads.
    return std::uniform_real_distribution<double>(0, 1)(random_) < settings_.showFailRate;
}

}  // namespace sc
