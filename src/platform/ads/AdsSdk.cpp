// Ads SDK stand-in: ad objects, the simulated network and the main-thread delivery.
//
// [SECTION] Configuration and events
// [SECTION] Ad objects
// [SECTION] Game side of the SDK
// [SECTION] Simulated network and delivery
#include "platform/ads/AdsSdk.h"

#include <algorithm>

#include "platform/core/DebugLog.h"
#include "platform/core/ObjectHost.h"

namespace platform {

namespace {

// Upper bound on the configured delay, applied in CloseButtonShown: a setting of 8 acts as 5 and a
// negative one as 0.
constexpr double kCloseButtonLimitSeconds = 5;
// The close button's side on a 1280 x 720 screen, scaled with the screen's smaller ratio to
// it; never below kCloseButtonSmallest.
constexpr float kCloseButtonPixels = 96;
constexpr float kCloseButtonSmallest = 48;
constexpr Vec2 kCloseButtonScreen{1280, 720};
constexpr const char* kInvalidUnitMessage = "Invalid ad unit id";

// Joins several lambdas into one visitor for std::visit. AdObject::Deliver passes one lambda for
// each AdNotice alternative, so adding an alternative without a lambda for it stops the build.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Banner height the SDK picks for a screen height, as adaptive banners do.
int ChosenBannerHeight(float screenHeight) {
    // The limits are inclusive: a screen 720 high gets 50, one 721 high gets 90.
    if (screenHeight <= 400) return 32;
    if (screenHeight <= 720) return 50;
    return 90;
}

// Gives text such as "rewarded test-rewarded". It ends up in the recorded calls, and CallCount
// compares whole strings, so a change of format here changes what callers must look for.
std::string Describe(const AdObject& ad) { return std::string(AdFormatName(ad.Format())) + " " + ad.AdUnitId(); }

}  // namespace

// [SECTION] Configuration and events -----------------------------------------------------------

bool RequestConfiguration::IsChildSafe() const {
    return tagForChildDirectedTreatment && tagForUnderAgeOfConsent && maxAdContentRating == MaxAdContentRating::G;
}

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

namespace detail {
void RunAdHandler(ObjectHost& host, const char* event, const std::function<void()>& call) {
    host.Guard(std::string("ads event ") + event, call);
}
}  // namespace detail

// [SECTION] Ad objects -------------------------------------------------------------------------

AdObject::AdObject(AdsSdk& sdk, AdFormat format, std::string adUnitId)
    : _sdk(&sdk), _format(format), _adUnitId(std::move(adUnitId)) {}

// Null once the SDK has been destroyed, because its destructor clears _sdk in the ads that are
// still alive.
ObjectHost* AdObject::HostOrNull() const { return _sdk != nullptr ? &_sdk->_host : nullptr; }

void AdObject::LoadAd(const AdRequest&) {
    if (_sdk == nullptr || _destroyed) return;
    // Counted before Load decides whether to hold the request, so held loads count too.
    ++_loadCount;
    _sdk->Load(*this);
}

// Notices already scheduled stay in the queues; Deliver drops them when it sees _destroyed. The
// early return keeps a second call from being recorded.
void AdObject::Destroy() {
    if (_destroyed) return;
    _destroyed = true;
    _loaded = false;
    _showing = false;
    if (_sdk != nullptr) _sdk->Record("destroy " + Describe(*this));
}

// Each case updates the state before it raises its event, so a handler already sees the new state,
// for example IsLoaded() true inside onLoaded.
void AdObject::Deliver(const AdNotice& notice) {
    ObjectHost* host = HostOrNull();
    if (host == nullptr || _destroyed) return;
    const AdEventArgs none;
    std::visit(Overloaded{
                   [&](const AdLoaded&) {
                       _loaded = true;
                       onLoaded.Raise(*host, "loaded", *this, none);
                   },
                   [&](const AdLoadFailed& failed) {
                       _loaded = false;
                       onFailedToLoad.Raise(*host, "failed to load", *this,
                                            AdFailedToLoadEventArgs{AdError{failed.message}});
                   },
                   [&](const AdOpening&) {
                       _showing = true;
                       // Starts the close button's delay. It is taken at delivery, not when Show
                       // was called, so the frame spent waiting to open doesn't count.
                       _openedTime = host->Time();
                       onOpening.Raise(*host, "opening", *this, none);
                   },
                   [&](const AdClosed&) {
                       if (!_showing) return;  // closed already (the close button, then the player)
                       _showing = false;
                       _openedTime = -1;
                       // A rewarded ad object can be loaded and shown again. Left set, this flag
                       // would make PressClose refuse the button in the next showing.
                       _closing = false;
                       onClosed.Raise(*host, "closed", *this, none);
                   },
                   [&](const AdRewardEarned&) {},  // only rewarded ads earn rewards
               },
               notice);
}

// Handles the one notice the base class ignores, since only this class has onRewardEarned. It
// changes no state; everything else goes to AdObject::Deliver.
void RewardedAd::Deliver(const AdNotice& notice) {
    if (auto* earned = std::get_if<AdRewardEarned>(&notice)) {
        ObjectHost* host = HostOrNull();
        if (host != nullptr && !_destroyed) onRewardEarned.Raise(*host, "reward earned", *this, earned->reward);
        return;
    }
    AdObject::Deliver(notice);
}

// Zero sizes are filled in from the current screen, so the result follows a resize. A full-width
// bottom banner on 1280 x 720 is 1280 wide and 50 high at x 0, y 670. With no host the screen
// counts as 0 x 0.
GuiRect BannerView::Rect() const {
    ObjectHost* host = HostOrNull();
    Vec2 screen = host != nullptr ? host->ScreenSize() : Vec2{};
    float width = _size.width > 0 ? static_cast<float>(_size.width) : screen.x;
    float height =
        _size.height > 0 ? static_cast<float>(_size.height) : static_cast<float>(ChosenBannerHeight(screen.y));
    float y = _position == AdPosition::Top ? 0.0f : screen.y - height;
    return GuiRect{(screen.x - width) / 2, y, width, height};
}

// Leaves the loaded state alone, so Show can bring the banner back without a new request. Only a
// real change is recorded.
void BannerView::Hide() {
    if (_hidden || _destroyed) return;
    _hidden = true;
    if (_sdk != nullptr) _sdk->Record("hide " + Describe(*this));
}

void BannerView::Show() {
    if (!_hidden || _destroyed) return;
    _hidden = false;
    if (_sdk != nullptr) _sdk->Record("show " + Describe(*this));
}

void FullScreenAd::Show() {
    if (_sdk == nullptr || _destroyed) return;
    _sdk->Show(*this);
}

// Without a host there is no clock, so the answer is false. That also means a true result
// guarantees _sdk is set, which PressClose relies on.
bool FullScreenAd::CloseButtonShown() const {
    ObjectHost* engine = HostOrNull();
    if (engine == nullptr || !IsShowing() || _openedTime < 0) return false;
    double after = std::clamp<double>(_sdk->Settings().closeButtonAfterSeconds, 0, kCloseButtonLimitSeconds);
    // Frame times add up with rounding: a frame within a microsecond of the delay counts.
    return engine->Time() - _openedTime >= after - 1e-6;
}

// The smaller ratio keeps the button in proportion on narrow screens. At 1920 x 1080 the scale is
// 1.5, so the side is 144, the margin 36 and x is 1920 - 144 - 36 = 1740. At 320 x 180 the scaled
// side would be 24, and the minimum raises it to 48.
GuiRect FullScreenAd::CloseButtonRect() const {
    ObjectHost* engine = HostOrNull();
    Vec2 screen = engine != nullptr ? engine->ScreenSize() : Vec2{};
    float scale = std::min(screen.x / kCloseButtonScreen.x, screen.y / kCloseButtonScreen.y);
    float side = std::max(kCloseButtonSmallest, kCloseButtonPixels * scale);
    float margin = side / 4;
    return GuiRect{screen.x - side - margin, margin, side, side};
}

bool FullScreenAd::PressClose() {
    // The close is delivered a frame later and the ad still counts as showing until then. _closing
    // keeps a second press in that gap from recording and scheduling another close.
    if (!CloseButtonShown() || _closing) return false;
    _closing = true;
    _sdk->Record("close " + Describe(*this));
    _sdk->Schedule(*this, 1, AdClosed{});
    return true;
}

// [SECTION] Game side of the SDK ---------------------------------------------------------------

AdsSdk::~AdsSdk() {
    // The game owns the ads and may keep them longer than the SDK. Clearing the back pointer turns
    // their later calls into no-ops instead of uses of a dead object.
    for (auto& weak : _ads)
        if (auto ad = weak.lock()) ad->_sdk = nullptr;
}

void AdsSdk::SetRequestConfiguration(const RequestConfiguration& configuration) {
    // Must be stored before the held requests are made, because Load tests and records
    // _configuration.
    _configuration = configuration;
    Keep(_applied, configuration);
    Record("configure");
    if (_configuration.IsChildSafe()) MakeHeldRequests();
}

void AdsSdk::MakeHeldRequests() {
    // Moved out first, so the loop doesn't walk a list that Load can append to. Ads released or
    // destroyed while they waited are skipped.
    auto held = std::move(_held);
    _held.clear();
    for (auto& weak : held)
        if (auto ad = weak.lock(); ad && !ad->IsDestroyed()) Load(*ad);
}

// Calling again before completion is delivered keeps both callbacks and sets the due frame anew;
// they then run together.
void AdsSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    Record("initialize");
    if (onComplete) _initCallbacks.push_back(std::move(onComplete));
    _initDue = _host.FrameCount() + 1;
}

template <class T>
std::shared_ptr<T> AdsSdk::Track(std::shared_ptr<T> ad) {
    // Each new interstitial or banner leaves an expired entry behind once the old one is released,
    // so pruning here keeps the list from growing. The order of the remaining ads is kept, which
    // VisibleBanners relies on. The SDK holds only weak references and never keeps an ad alive.
    std::erase_if(_ads, [](const std::weak_ptr<AdObject>& w) { return w.expired(); });
    _ads.push_back(ad);
    return ad;
}

std::shared_ptr<BannerView> AdsSdk::CreateBannerView(std::string adUnitId, AdSize size, AdPosition position) {
    // Uses new because the constructor is private: the SDK is a friend, but std::make_shared is
    // not. The other two create methods do the same.
    return Track(std::shared_ptr<BannerView>(new BannerView(*this, std::move(adUnitId), size, position)));
}

std::shared_ptr<InterstitialAd> AdsSdk::CreateInterstitialAd(std::string adUnitId) {
    return Track(std::shared_ptr<InterstitialAd>(new InterstitialAd(*this, std::move(adUnitId))));
}

std::shared_ptr<RewardedAd> AdsSdk::CreateRewardedAd(std::string adUnitId) {
    return Track(std::shared_ptr<RewardedAd>(new RewardedAd(*this, std::move(adUnitId))));
}

void AdsSdk::ScriptLoad(AdFormat format, LoadOutcome outcome) { _loadScript[format].push_back(std::move(outcome)); }

void AdsSdk::ScriptShow(AdFormat format, ShowOutcome outcome) { _showScript[format].push_back(std::move(outcome)); }

int AdsSdk::CallCount(const std::string& call) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

// The cast leaves out banners, which can't be showing in this sense.
std::shared_ptr<FullScreenAd> AdsSdk::ShowingAd() const {
    for (auto& weak : _ads)
        if (auto ad = std::dynamic_pointer_cast<FullScreenAd>(weak.lock()); ad && ad->IsShowing()) return ad;
    return nullptr;
}

bool AdsSdk::PressAt(Vec2 screen) {
    auto ad = ShowingAd();
    if (!ad) return false;
    GuiRect r = ad->CloseButtonRect();
    // Edges count as hits. PressClose checks for itself whether the button is up, so an early
    // press on its place does nothing, yet is still taken from the game.
    if (screen.x >= r.x && screen.x <= r.x + r.width && screen.y >= r.y && screen.y <= r.y + r.height) ad->PressClose();
    return true;
}

bool AdsSdk::PressBack() {
    auto ad = ShowingAd();
    if (!ad) return false;
    ad->PressClose();  // does nothing before the button is up
    return true;
}

std::vector<std::shared_ptr<BannerView>> AdsSdk::VisibleBanners() const {
    std::vector<std::shared_ptr<BannerView>> visible;
    for (auto& weak : _ads)
        if (auto banner = std::dynamic_pointer_cast<BannerView>(weak.lock()); banner && banner->IsVisible())
            visible.push_back(banner);
    return visible;
}

// [SECTION] Simulated network and delivery -----------------------------------------------------

void AdsSdk::Load(AdObject& ad) {
    // A reload gives up whatever was loaded: the ad isn't ready again until the new notice is
    // delivered.
    ad._loaded = false;
    if (!_configuration.IsChildSafe()) {
        Record("hold " + Describe(ad));
        _host.Log().Write("AdsSdk: the " + Describe(ad) +
                          " request waits for a request configuration that is child-directed, under the age of "
                          "consent and rated G");
        auto self = ad.weak_from_this();
        bool waiting = false;
        // Weak pointers have no equality test; two refer to the same ad when neither orders before
        // the other. An ad asked to load twice while waiting is therefore held once and makes one
        // request later.
        for (auto& w : _held) waiting = waiting || (!w.owner_before(self) && !self.owner_before(w));
        if (!waiting) _held.push_back(self);
        return;
    }
    Record("load " + Describe(ad));
    ++_requestsMade;
    Keep(_requests, AdRequestRecord{ad.Format(), ad.AdUnitId(), _configuration, _host.FrameCount()});
    // Comes after the request is recorded and before the script is read, so such a load counts as
    // a request but uses up no scripted outcome.
    if (ad.AdUnitId().empty()) {
        Schedule(ad, 1, AdLoadFailed{kInvalidUnitMessage});
        return;
    }
    LoadOutcome outcome;
    // A scripted outcome wins even over the offline setting, and each is used once. With the
    // default settings and no script, a load in frame 100 is filled in frame 130.
    if (auto& script = _loadScript[ad.Format()]; !script.empty()) {
        outcome = std::move(script.front());
        script.pop_front();
    } else if (_settings.offline) {
        outcome = LoadOutcome::Fail(_settings.offlineMessage, _settings.fillAfterFrames);
    } else {
        outcome = LoadOutcome::Fill(_settings.fillAfterFrames);
    }
    if (outcome.fills)
        Schedule(ad, outcome.afterFrames, AdLoaded{});
    else
        Schedule(ad, outcome.afterFrames, AdLoadFailed{outcome.message});
}

void AdsSdk::Show(FullScreenAd& ad) {
    if (!ad.IsLoaded()) {
        _host.Log().Write("AdsSdk: " + Describe(ad) + " is not loaded; nothing shown");
        return;
    }
    Record("show " + Describe(ad));
    // Cleared at once rather than at the opening, so a second Show in the same frame finds nothing
    // loaded.
    ad._loaded = false;
    ShowOutcome outcome{true, _settings.watchFrames, _settings.reward};
    if (auto& script = _showScript[ad.Format()]; !script.empty()) {
        outcome = std::move(script.front());
        script.pop_front();
    }
    // Counted from the Show call, with one frame for the opening. With 120 watch frames, an ad
    // shown in frame 100 opens in frame 101 and closes in frame 221. Negative frames count as 0,
    // and the ad then opens and closes in the same delivery.
    int closeAfter = 1 + std::max(0, outcome.frames);
    Schedule(ad, 1, AdOpening{});
    // A person in the window closes an interstitial with its close button.
    if (_settings.playerWaitsForCloseButton && ad.Format() == AdFormat::Interstitial) return;
    // Due in the same frame as the close but scheduled before it. DeliverQueued keeps scheduling
    // order, so the reward arrives first.
    if (outcome.watchesToEnd && ad.Format() == AdFormat::Rewarded)
        Schedule(ad, closeAfter, AdRewardEarned{outcome.reward});
    Schedule(ad, closeAfter, AdClosed{});
}

void AdsSdk::Schedule(AdObject& ad, int afterFrames, AdNotice notice) {
    // At least one frame ahead, so no notice falls due in the frame that asked for it. The weak
    // reference lets the game release the ad while a notice is pending.
    _timeline.push_back(Timed{_host.FrameCount() + std::max(1, afterFrames), ad.weak_from_this(), std::move(notice)});
}

// Touches only the inbox, under its lock, and never the ad itself; that is why other threads may
// call it.
void AdsSdk::Raise(std::weak_ptr<AdObject> ad, AdNotice notice) {
    std::lock_guard lock(_inboxMutex);
    _inbox.push_back(Queued{false, std::move(ad), std::move(notice)});
}

bool AdsSdk::AwaitsFrames() {
    // The showing ad has to be asked about separately: an interstitial waiting for its close
    // button can be open with nothing on the timeline.
    if (!_timeline.empty() || _initDue >= 0 || ShowingAd() != nullptr) return true;
    std::lock_guard lock(_inboxMutex);
    return !_inbox.empty();
}

void AdsSdk::DeliverQueued() {
    // The simulated network hands over what is due the same way any other thread does.
    long now = _host.FrameCount();
    std::vector<Timed> later;
    // Splits the timeline into due and later notices, keeping the order of both. No lock is held
    // around the loop, because Raise takes _inboxMutex itself and a std::mutex can't be locked
    // twice by one thread.
    for (auto& timed : _timeline) {
        if (timed.dueFrame <= now)
            Raise(timed.ad, std::move(timed.notice));
        else
            later.push_back(std::move(timed));
    }
    _timeline = std::move(later);
    if (_initDue >= 0 && now >= _initDue) {
        // Reset so that one Initialize completes once. The AdLoaded in the entry below only fills
        // the variant; the initComplete branch never reads it.
        _initDue = -1;
        std::lock_guard lock(_inboxMutex);
        _inbox.push_back(Queued{true, {}, AdLoaded{}});
    }

    std::vector<Queued> batch;
    {
        std::lock_guard lock(_inboxMutex);
        // Takes the whole inbox under the lock and runs the handlers after releasing it. A handler
        // may then call Raise without a deadlock, and what it raises lands in the emptied inbox
        // for the next frame.
        batch.swap(_inbox);
    }
    for (auto& queued : batch) {
        if (queued.initComplete) {
            _initialized = true;
            // Moved out before the calls, so a callback that calls Initialize again adds to a
            // fresh list and not to the one being walked.
            auto callbacks = std::move(_initCallbacks);
            _initCallbacks.clear();
            for (auto& callback : callbacks)
                detail::RunAdHandler(_host, "initialization complete", [&] { callback(InitializationStatus{}); });
            continue;
        }
        // Holding the ad keeps it alive while its handlers replace the game's reference to it.
        if (auto ad = queued.ad.lock()) ad->Deliver(queued.notice);
    }
}

}  // namespace platform
