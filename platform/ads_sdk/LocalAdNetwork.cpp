/*
 * Simulates an ad mediation SDK inside the process, with made-up loads, revenue and rewards. State
 * is kept per pair of format and ad unit in units_, guarded by mutex_, while the handlers have
 * their own dispatchMutex_. LoadAd marks a unit as loading and puts FinishLoad on the clock, which
 * draws the outcome; ShowAd uses up a ready ad and opens a LocalAdScreen, which reports back
 * through the Screen methods. Methods that report to the game decide under mutex_, release it and
 * only then dispatch, because a handler may call straight back into the network.
 */
#include "ads_sdk/LocalAdNetwork.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "ads_sdk/LocalAdScreen.h"
#include "core/Core.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace tf {
namespace {

// Error codes a failed load reports, as a real network's would vary.
constexpr std::array kLoadErrors = {AdErrorCode::NoFill, AdErrorCode::NetworkTimeout,
                                    AdErrorCode::NetworkError};

// The enum value is used directly as an index into handlers_, which has five entries, so a format
// with a value of 5 or more needs a larger array.
size_t Slot(AdUnitFormat format) {
    return static_cast<size_t>(format);
}

// The corner or edge of the screen an ad view sits at, as anchors.
Vector2 AnchorOf(AdViewPosition position) {
    switch (position) {
        case AdViewPosition::TopLeft:
            return {0, 1};
        case AdViewPosition::TopCenter:
            return {0.5f, 1};
        case AdViewPosition::TopRight:
            return {1, 1};
        case AdViewPosition::Centered:
            return {0.5f, 0.5f};
        case AdViewPosition::CenterLeft:
            return {0, 0.5f};
        case AdViewPosition::CenterRight:
            return {1, 0.5f};
        case AdViewPosition::BottomLeft:
            return {0, 0};
        case AdViewPosition::BottomCenter:
            return {0.5f, 0};
        case AdViewPosition::BottomRight:
            return {1, 0};
    }
    // Reached only by a value outside the enumeration, which lands at the bottom centre, the same
    // place a Unit has by default.
    return {0.5f, 0};
}

}  // namespace

LocalAdNetworkOptions LocalAdNetworkOptions::FromSettings() {
    LocalAdNetworkOptions o;
    // Out-of-range settings are pulled to the nearest usable value: a delay of -2 becomes 0, and a
    // failure rate of 1.5 becomes 1, at which every load fails.
    o.loadDelaySeconds = std::max(0.0, Settings::GetNumber("ads.loadDelaySeconds", 1));
    o.failureRate = std::clamp(Settings::GetNumber("ads.failureRate", 0.1), 0.0, 1.0);
    o.showSeconds = static_cast<float>(std::max(0.0, Settings::GetNumber("ads.showSeconds", 5)));
    return o;
}

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkOptions options)
    : options_(options),
      // Without a seed of its own the network follows the engine's random
      // generator, so a run with a fixed seed gets the same failures.
      rng_(options.seed != 0
               ? options.seed
               : static_cast<uint32_t>(Random::Range(1, std::numeric_limits<int>::max()))) {}

LocalAdNetwork::~LocalAdNetwork() {
    // No job of this network runs after this.
    clock_->Stop();
    // The screen holds a plain pointer to this network, so it is detached before it is destroyed;
    // an update or press that still reached it would otherwise call into a dead object.
    if (LocalAdScreen* screen = screen_.Get()) {
        screen->Detach();
        Destroy(&screen->gameObject());
    }
    // Ad views are marked to survive scene loads, so those still shown have to be removed here.
    for (auto& [key, unit] : units_) {
        if (GameObject* view = unit.view.Get()) {
            Destroy(view);
        }
    }
}

template <class F>
void LocalAdNetwork::Dispatch(AdUnitFormat format, F&& call) {
    // The lock is held for the whole handler call, so SetHandlers on another thread waits until a
    // running handler returns. The mutex is recursive because a handler may call a method that
    // dispatches again on the same thread, such as a ShowAd that is refused. Callers must not hold
    // mutex_, which isn't recursive: a handler asking IsAdReady would deadlock.
    std::lock_guard lock(dispatchMutex_);
    call(handlers_[Slot(format)]);
}

// Jobs capture a plain pointer to this network, which is why the destructor stops the clock before
// anything else.
void LocalAdNetwork::Schedule(double delaySeconds, std::function<void()> run) {
    clock_->Schedule(delaySeconds, std::move(run));
    AdNetworkClock::DriveFromCurrentEngine(clock_);
}

void LocalAdNetwork::SetSdkInitializedHandler(std::function<void()> handler) {
    std::lock_guard lock(dispatchMutex_);
    initializedHandler_ = std::move(handler);
}

void LocalAdNetwork::SetHandlers(AdUnitFormat format, AdFormatHandlers handlers) {
    std::lock_guard lock(dispatchMutex_);
    handlers_[Slot(format)] = std::move(handlers);
}

void LocalAdNetwork::SetSdkKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    sdkKey_ = key;
}

void LocalAdNetwork::InitializeSdk() {
    {
        std::lock_guard lock(mutex_);
        // A missing key is only logged; initialisation still goes ahead.
        if (sdkKey_.empty()) {
            Log::Warning("ads: initialising without an SDK key");
        }
    }
    // The flag is set before the handler runs, so IsInitialized already returns true inside it.
    // The two locks are taken one after the other, never nested, which leaves the handler free to
    // call methods that take mutex_.
    Schedule(0, [this] {
        {
            std::lock_guard lock(mutex_);
            initialized_ = true;
        }
        std::lock_guard lock(dispatchMutex_);
        if (initializedHandler_) {
            initializedHandler_();
        }
    });
}

bool LocalAdNetwork::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void LocalAdNetwork::SetBannerWidth(const std::string& adUnit, float width) {
    std::lock_guard lock(mutex_);
    // Makes the unit's entry if there is none, so the width may be set before CreateAdView. Such
    // an entry isn't marked created, and ShowAdView still ignores it. A view already on screen
    // keeps its size until it is hidden and shown again.
    units_[{AdUnitFormat::Banner, adUnit}].width = width;
}

// Only records the position; nothing is drawn until ShowAdView. Calling it again for a view on
// screen takes effect at the next show.
void LocalAdNetwork::CreateAdView(AdUnitFormat format, const std::string& adUnit,
                                  AdViewPosition position) {
    std::lock_guard lock(mutex_);
    Unit& unit = units_[{format, adUnit}];
    unit.created = true;
    unit.position = position;
}

void LocalAdNetwork::ShowAdView(AdUnitFormat format, const std::string& adUnit) {
    AdViewPosition position;
    float width;
    {
        std::lock_guard lock(mutex_);
        auto it = units_.find({format, adUnit});
        if (it == units_.end() || !it->second.created) {
            return;  // never created: nothing to show
        }
        // A view already on screen is neither built twice nor paid twice, and without a current
        // engine there is nowhere to build one.
        if (it->second.view || !Engine::TryCurrent()) {
            return;
        }
        // Copied out so that the objects below are built without holding mutex_.
        position = it->second.position;
        width = it->second.width;
    }
    // A banner strip or a medium rectangle at its position, over the game
    // but under full-screen ads.
    GameObject* go =
        GameObject::Create(std::string("AdView ") + std::string(AdUnitFormatName(format)));
    DontDestroyOnLoad(go);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = LocalAdScreen::kSortingOrder - 1;
    GameObject* panel = GameObject::Create("Panel", &go->transform());
    auto* pr = panel->AddComponent<RectTransform>();
    Vector2 anchor = AnchorOf(position);
    // Using the anchor as the pivot too keeps the panel inside the screen: at BottomRight, {1, 0},
    // the panel's own bottom right corner sits on that of the screen.
    pr->anchorMin = pr->anchorMax = pr->pivot = anchor;
    // Banners are drawn no narrower than a phone banner, whatever width
    // was asked for.
    pr->sizeDelta =
        format == AdUnitFormat::MRec ? Vector2{300, 250} : Vector2{std::max(width, 320.f), 50};
    panel->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 0.9f);
    GameObject* label = GameObject::Create("Label", &panel->transform());
    auto* lr = label->AddComponent<RectTransform>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->sizeDelta = {0, 0};
    auto* text = label->AddComponent<Text>();
    text->text = std::string(AdUnitFormatName(format)) + " ad";
    text->alignment = TextAnchor::MiddleCenter;
    text->fontSize = 20;
    text->color = Color::white();
    {
        std::lock_guard lock(mutex_);
        units_[{format, adUnit}].view = go;
    }
    AdInfo info = InfoFor(format, adUnit);
    info.revenue = DrawRevenue();
    Dispatch(format, [&](AdFormatHandlers& h) {
        if (h.onRevenuePaid) {
            h.onRevenuePaid(adUnit, info);
        }
    });
}

void LocalAdNetwork::HideAdView(AdUnitFormat format, const std::string& adUnit) {
    Ref<GameObject> view;
    {
        std::lock_guard lock(mutex_);
        auto it = units_.find({format, adUnit});
        if (it == units_.end()) {
            return;
        }
        // The reference is taken out under the lock and the object destroyed after it. The unit
        // stays created, so ShowAdView can bring the view back at the same position.
        view = std::exchange(it->second.view, nullptr);
    }
    if (view) {
        Destroy(view.Get());
    }
}

bool LocalAdNetwork::IsAdViewShown(AdUnitFormat format, const std::string& adUnit) const {
    std::lock_guard lock(mutex_);
    auto it = units_.find({format, adUnit});
    return it != units_.end() && it->second.view;
}

void LocalAdNetwork::LoadAd(AdUnitFormat format, const std::string& adUnit) {
    {
        std::lock_guard lock(mutex_);
        Unit& unit = units_[{format, adUnit}];
        // Repeated requests are merged: two LoadAd calls before the answer lead to one FinishLoad
        // and one report.
        if (unit.loading) {
            return;  // the answer to the earlier load is on its way
        }
        unit.loading = true;
    }
    // The ad unit is captured by value because the job may run long after the caller's string is
    // gone.
    Schedule(options_.loadDelaySeconds, [this, format, adUnit] { FinishLoad(format, adUnit); });
}

void LocalAdNetwork::FinishLoad(AdUnitFormat format, const std::string& adUnit) {
    bool failed;
    AdErrorCode code;
    {
        std::lock_guard lock(mutex_);
        Unit& unit = units_[{format, adUnit}];
        // Cleared before the result is dispatched, so a handler can call LoadAd again at once to
        // retry; with the flag still set that call would be dropped.
        unit.loading = false;
        // An empty ad unit always fails, without a draw. Otherwise a number from 0 up to 1 is
        // compared with the rate: at 0.1, a draw of 0.07 fails and one of 0.4 succeeds.
        failed = adUnit.empty() ||
                 std::uniform_real_distribution<double>(0, 1)(rng_) < options_.failureRate;
        // For a named unit the code is drawn even when the load succeeds, and is then ignored.
        code = adUnit.empty() ? AdErrorCode::InvalidAdUnitId
                              : kLoadErrors[std::uniform_int_distribution<size_t>(
                                    0, kLoadErrors.size() - 1)(rng_)];
        // A failed load doesn't take away an ad that an earlier load made ready.
        unit.ready = !failed || unit.ready;
    }
    if (failed) {
        AdErrorInfo error{code, std::string(AdErrorCodeName(code))};
        Dispatch(format, [&](AdFormatHandlers& h) {
            if (h.onLoadFailed) {
                h.onLoadFailed(adUnit, error);
            }
        });
        return;
    }
    AdInfo info = InfoFor(format, adUnit);
    Dispatch(format, [&](AdFormatHandlers& h) {
        if (h.onLoaded) {
            h.onLoaded(adUnit, info);
        }
    });
}

bool LocalAdNetwork::IsAdReady(AdUnitFormat format, const std::string& adUnit) const {
    std::lock_guard lock(mutex_);
    auto it = units_.find({format, adUnit});
    return it != units_.end() && it->second.ready;
}

void LocalAdNetwork::ShowAd(AdUnitFormat format, const std::string& adUnit,
                            const std::string& placement) {
    AdInfo info = InfoFor(format, adUnit, placement);
    AdErrorCode refusal = AdErrorCode::Unspecified;
    bool refused = true;
    {
        std::lock_guard lock(mutex_);
        auto it = units_.find({format, adUnit});
        // The checks run from general to specific, and the first that applies gives the error
        // code. A refusal leaves the ready flag alone, so the ad can still be shown later.
        if (!IsFullscreenFormat(format) || !Engine::TryCurrent()) {
            refusal = AdErrorCode::Unspecified;
        } else if (screen_) {
            refusal = AdErrorCode::FullscreenAdAlreadyShowing;
        } else if (it == units_.end() || !it->second.ready) {
            refusal = AdErrorCode::FullscreenAdNotReady;
        } else {
            // One load is good for one show; the next ShowAd of this unit needs another LoadAd
            // first.
            it->second.ready = false;
            refused = false;
        }
    }
    if (refused) {
        AdErrorInfo error{refusal, std::string(AdErrorCodeName(refusal))};
        Dispatch(format, [&](AdFormatHandlers& h) {
            if (h.onDisplayFailed) {
                h.onDisplayFailed(adUnit, error, info);
            }
        });
        return;
    }
    LocalAdScreen* screen = LocalAdScreen::Create(*this, info, options_.showSeconds);
    {
        // Stored before onDisplayed is dispatched, so CurrentScreen finds the screen from inside
        // that handler and a further ShowAd there is refused as already showing.
        std::lock_guard lock(mutex_);
        screen_ = screen;
    }
    Dispatch(format, [&](AdFormatHandlers& h) {
        if (h.onDisplayed) {
            h.onDisplayed(adUnit, info);
        }
    });
    // Revenue goes into a copy, so only the paid report carries the drawn amount; the screen's own
    // info, used for the reward, click and hidden reports, goes without it.
    AdInfo paid = info;
    paid.revenue = DrawRevenue();
    Dispatch(format, [&](AdFormatHandlers& h) {
        if (h.onRevenuePaid) {
            h.onRevenuePaid(adUnit, paid);
        }
    });
}

LocalAdScreen* LocalAdNetwork::CurrentScreen() const {
    std::lock_guard lock(mutex_);
    return screen_.Get();
}

int LocalAdNetwork::PendingLoads() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(units_.begin(), units_.end(),
                                          [](const auto& u) { return u.second.loading; }));
}

AdInfo LocalAdNetwork::InfoFor(AdUnitFormat format, const std::string& adUnit,
                               const std::string& placement) {
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    info.format = format;
    info.networkName = kNetworkName;
    info.placement = placement;
    return info;
}

double LocalAdNetwork::DrawRevenue() {
    // The generator is shared with FinishLoad, which runs from the clock, so each draw needs the
    // lock. Callers must not already hold it.
    std::lock_guard lock(mutex_);
    // A fraction of a cent, as one impression earns.
    return std::uniform_real_distribution<double>(0.0001, 0.005)(rng_);
}

// Called when the countdown reaches its end, while the ad is still open, so a reward is reported
// before onHidden. Other formats end their countdown without a report.
void LocalAdNetwork::ScreenFinished(LocalAdScreen& screen) {
    AdUnitFormat format = screen.info.format;
    if (format != AdUnitFormat::Rewarded && format != AdUnitFormat::RewardedInterstitial) {
        return;
    }
    AdReward reward{"coins", 1};
    Dispatch(format, [&](AdFormatHandlers& h) {
        if (h.onRewardReceived) {
            h.onRewardReceived(screen.info.adUnitIdentifier, reward, screen.info);
        }
    });
}

void LocalAdNetwork::ScreenClosed(LocalAdScreen& screen) {
    {
        std::lock_guard lock(mutex_);
        // Cleared before onHidden is dispatched, so that handler can show the next full-screen ad
        // straight away. The comparison keeps a different current screen from being forgotten.
        if (screen_ == &screen) {
            screen_ = nullptr;
        }
    }
    Dispatch(screen.info.format, [&](AdFormatHandlers& h) {
        if (h.onHidden) {
            h.onHidden(screen.info.adUnitIdentifier, screen.info);
        }
    });
}

// A click is only reported; the ad stays open and its countdown goes on.
void LocalAdNetwork::ScreenClicked(LocalAdScreen& screen) {
    Dispatch(screen.info.format, [&](AdFormatHandlers& h) {
        if (h.onClicked) {
            h.onClicked(screen.info.adUnitIdentifier, screen.info);
        }
    });
}
}  // namespace tf
