// Ads SDK stand-in: global request configuration, initialisation, banner views, interstitial
// and rewarded ad objects, over a simulated network whose fill and player behaviour tests
// script and the game configures.
//
// Threads. No event is ever raised inside the caller's call. Whatever raises an event (the
// simulated network, or any other thread acting as the SDK's network through Raise) puts it
// into a locked inbox; the engine drains the inbox on the main thread at frame step 3
// (DeliverQueued). The state an event reports (loaded, showing) changes at delivery, so ad
// objects and their handlers are only ever touched by the main thread. Events still queued
// for an ad that has been destroyed or released are dropped.
//
// Child safety. A load asked for before a request configuration that is child-directed, under
// the age of consent and rated G is in force waits (logged, recorded as "hold"); it is made,
// with that configuration, as soon as one is applied. No request ever goes out untagged.
//
// Full-screen ads show a close button `closeButtonAfterSeconds` of frame time after they
// open, whatever the frame rate (at most 5 s);
// the window draws the ad and passes presses to PressAt. The simulated player closes an ad by
// itself after `watchFrames` unless `playerWaitsForCloseButton` is set.
//
// [SECTION] Configuration and event data
// [SECTION] Events
// [SECTION] Ad objects
// [SECTION] Simulated behaviour
// [SECTION] The SDK
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/gui/Gui.h"

namespace platform {

class ObjectHost;
class AdsSdk;
class AdObject;

// [SECTION] Configuration and event data ---------------------------------------------------

enum class MaxAdContentRating { Unspecified, G, PG, T, MA };

// Global request configuration; the defaults mean "not specified".
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;

    // True when it admits only child-directed, under-age-of-consent, rating G ads.
    bool IsChildSafe() const;
    friend bool operator==(const RequestConfiguration&, const RequestConfiguration&) = default;
};

// One ad request. Its content is recorded, never interpreted.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct InitializationStatus {};

struct AdEventArgs {};

struct AdError {
    std::string message;
    const std::string& Message() const { return message; }
};

struct AdFailedToLoadEventArgs {
    AdError loadAdError;
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);

// What the SDK's network reports about one ad object (see AdsSdk::Raise).
struct AdLoaded {};
struct AdLoadFailed {
    std::string message;
};
struct AdOpening {};
struct AdClosed {};
struct AdRewardEarned {
    Reward reward;
};
using AdNotice = std::variant<AdLoaded, AdLoadFailed, AdOpening, AdClosed, AdRewardEarned>;

// [SECTION] Events -------------------------------------------------------------------------

namespace detail {
// Runs one ads event handler inside the engine's content-error boundary.
void RunAdHandler(ObjectHost& host, const char* event, const std::function<void()>& call);
}  // namespace detail

// One event of an ad object. Handlers run on the main thread, one at a time, in the order
// they subscribed; each inside the engine's content-error boundary.
template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(AdObject& sender, const Args& args)>;

    // Adds `handler`; with an `owner` (a component or scene object) it is dropped once the
    // owner is destroyed. Returns the id that Unsubscribe takes.
    int Subscribe(Handler handler, const Lifetime* owner = nullptr) {
        int id = _nextId++;
        _subs.push_back(Sub{id, std::move(handler), owner != nullptr,
                            owner != nullptr ? owner->LifeToken() : std::weak_ptr<char>()});
        return id;
    }
    // Removes subscription `id`; false when it is not there (any more).
    bool Unsubscribe(int id) {
        for (auto it = _subs.begin(); it != _subs.end(); ++it)
            if (it->id == id) {
                _subs.erase(it);
                return true;
            }
        return false;
    }
    // Subscriptions whose owner is still alive.
    int Count() const {
        int n = 0;
        for (auto& s : _subs) n += Live(s) ? 1 : 0;
        return n;
    }

private:
    friend class AdObject;
    friend class RewardedAd;
    struct Sub {
        int id;
        Handler handler;
        bool hasOwner;
        std::weak_ptr<char> owner;
    };
    static bool Live(const Sub& s) { return !s.hasOwner || !s.owner.expired(); }

    // Calls every handler subscribed when the raise began and still subscribed when its turn
    // comes (a handler may unsubscribe itself or others).
    void Raise(ObjectHost& host, const char* name, AdObject& sender, const Args& args) {
        std::vector<int> ids;
        for (auto& s : _subs) ids.push_back(s.id);
        for (int id : ids) {
            Handler handler;
            for (auto& s : _subs)
                if (s.id == id && Live(s)) handler = s.handler;
            if (handler) detail::RunAdHandler(host, name, [&] { handler(sender, args); });
        }
        std::erase_if(_subs, [](const Sub& s) { return !Live(s); });
    }

    std::vector<Sub> _subs;
    int _nextId = 1;
};

// [SECTION] Ad objects ---------------------------------------------------------------------

// Common to banners, interstitials and rewarded ads. Made by the AdsSdk; owned by the game
// through shared pointers. After Destroy (or once the SDK is gone) it raises nothing and
// ignores loads and shows.
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdFormat Format() const { return _format; }
    const std::string& AdUnitId() const { return _adUnitId; }
    // Starts loading; loaded or failed-to-load arrives in a later frame. An offline load fails
    // the same way; a load before a child-safe configuration waits for one.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return _loaded && !_destroyed; }
    // Ends the ad object; events still queued for it are dropped. Destroying twice is harmless.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }
    // Load requests made on this object so far (held ones included).
    int LoadCount() const { return _loadCount; }

    AdEvent<AdEventArgs> onLoaded;
    AdEvent<AdFailedToLoadEventArgs> onFailedToLoad;
    AdEvent<AdEventArgs> onOpening;
    AdEvent<AdEventArgs> onClosed;

protected:
    AdObject(AdsSdk& sdk, AdFormat format, std::string adUnitId);
    // Applies a delivered notice to the state and raises the matching event (main thread).
    virtual void Deliver(const AdNotice& notice);
    ObjectHost* HostOrNull() const;

    AdsSdk* _sdk;
    AdFormat _format;
    std::string _adUnitId;
    bool _loaded = false;
    bool _destroyed = false;
    bool _showing = false;
    int _loadCount = 0;
    double _openedTime = -1;  // full-screen ads: frame time the opening was delivered; -1 while not open
    bool _closing = false;    // full-screen ads: the close button was pressed

private:
    friend class AdsSdk;
};

enum class AdPosition { Top, Bottom };

// Banner size; a zero width means the full width of the screen and a zero height a height
// the SDK chooses for the screen.
struct AdSize {
    int width = 0;
    int height = 0;
    static AdSize FullWidth() { return {}; }
};

class BannerView final : public AdObject {
public:
    AdPosition Position() const { return _position; }
    AdSize Size() const { return _size; }
    // Where the banner is drawn on the current screen, in pixels.
    GuiRect Rect() const;
    // On screen: loaded, not destroyed and not hidden.
    bool IsVisible() const { return IsLoaded() && !_hidden; }
    // Takes the banner off the screen and puts it back, loaded as it is (recorded as "hide" and
    // "show banner <unit>"); a banner loaded while hidden stays hidden.
    void Hide();
    void Show();
    bool IsHidden() const { return _hidden; }

private:
    friend class AdsSdk;
    BannerView(AdsSdk& sdk, std::string adUnitId, AdSize size, AdPosition position)
        : AdObject(sdk, AdFormat::Banner, std::move(adUnitId)), _size(size), _position(position) {}
    AdSize _size;
    AdPosition _position;
    bool _hidden = false;
};

// Interstitial and rewarded ads: loaded, then shown once.
class FullScreenAd : public AdObject {
public:
    // Shows a loaded ad (opening, then closed, in later frames; a shown ad is no longer
    // loaded). An ad that is not loaded is not shown; the SDK logs that.
    void Show();
    bool IsShowing() const { return _showing && !_destroyed; }
    // The close button is on screen: the ad has been open for the SDK's close-button delay.
    bool CloseButtonShown() const;
    // Where the close button sits on the current screen, in pixels: top right, 96 px square at
    // 1280 x 720 and scaled with the screen (48 px at least). A press anywhere else on the ad
    // does nothing.
    GuiRect CloseButtonRect() const;
    // The player presses the close button: the ad closes in the next frame. False (nothing
    // happens) while the button is not shown.
    bool PressClose();

protected:
    using AdObject::AdObject;
};

class InterstitialAd final : public FullScreenAd {
private:
    friend class AdsSdk;
    InterstitialAd(AdsSdk& sdk, std::string adUnitId)
        : FullScreenAd(sdk, AdFormat::Interstitial, std::move(adUnitId)) {}
};

class RewardedAd final : public FullScreenAd {
public:
    AdEvent<Reward> onRewardEarned;

private:
    friend class AdsSdk;
    RewardedAd(AdsSdk& sdk, std::string adUnitId) : FullScreenAd(sdk, AdFormat::Rewarded, std::move(adUnitId)) {}
    void Deliver(const AdNotice& notice) override;
};

// [SECTION] Simulated behaviour ------------------------------------------------------------

// What the network does with one load request.
struct LoadOutcome {
    bool fills = true;
    int afterFrames = 1;  // frames after the request; at least 1
    std::string message;  // of a failure

    static LoadOutcome Fill(int afterFrames = 1) { return {true, afterFrames, {}}; }
    static LoadOutcome Fail(std::string message, int afterFrames = 1) {
        return {false, afterFrames, std::move(message)};
    }
};

// What the player does with one shown ad: the opening comes the frame after the show, the
// close `frames` frames later; a rewarded ad watched to the end earns `reward` just before.
struct ShowOutcome {
    bool watchesToEnd = true;
    int frames = 1;
    Reward reward{"Reward", 1};

    static ShowOutcome Watch(Reward reward = {"Reward", 1}, int frames = 1) {
        return {true, frames, std::move(reward)};
    }
    static ShowOutcome CloseEarly(int frames = 1) { return {false, frames, {}}; }
};

// The game's configuration, used by every request no script covers.
struct AdsSettings {
    bool offline = false;  // every request fails, as without a network
    std::string offlineMessage = "Network error: no connection";
    int fillAfterFrames = 30;  // the simulated network delay
    int watchFrames = 120;     // the player watches to the end and earns `reward`
    Reward reward{"Reward", 1};
    float closeButtonAfterSeconds = 3;       // never above 5 s
    bool playerWaitsForCloseButton = false;  // the window: a person closes interstitials
};

// One load request that went out to the network, with the configuration it was made under.
struct AdRequestRecord {
    AdFormat format;
    std::string adUnitId;
    RequestConfiguration configuration;
    long frame;
};

// [SECTION] The SDK ------------------------------------------------------------------------

class AdsSdk {
public:
    explicit AdsSdk(ObjectHost& host) : _host(host) {}
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // --- Game side ---------------------------------------------------------------------------
    // Replaces the global request configuration; every configuration given is recorded.
    void SetRequestConfiguration(const RequestConfiguration& configuration);
    const RequestConfiguration& GetRequestConfiguration() const { return _configuration; }
    // Starts initialisation; `onComplete` runs on the main thread in a later frame.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool IsInitialized() const { return _initialized; }

    std::shared_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string adUnitId);
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string adUnitId);

    // Delivers the events queued since the last frame, on the main thread (frame step 3).
    // Events raised while delivering wait for the next frame.
    void DeliverQueued();
    // True while events are queued or timed (they come over the next frames) or a full-screen
    // ad shows: a front end keeps stepping frames meanwhile.
    bool AwaitsFrames();

    // --- Behaviour ---------------------------------------------------------------------------
    void Configure(AdsSettings settings) { _settings = std::move(settings); }
    const AdsSettings& Settings() const { return _settings; }
    // Scripts the next load or show of `format` (outcomes are used in the order given; once
    // they run out, the settings apply again).
    void ScriptLoad(AdFormat format, LoadOutcome outcome);
    void ScriptShow(AdFormat format, ShowOutcome outcome);
    // Raises `notice` on `ad` as the SDK's network does. Callable from any thread; delivered
    // on the main thread at the next DeliverQueued.
    void Raise(std::weak_ptr<AdObject> ad, AdNotice notice);

    // --- Records -----------------------------------------------------------------------------
    // Each record keeps its last kMaxRecords entries, so a long session's memory stays flat;
    // the totals count every entry.
    static constexpr size_t kMaxRecords = 400;
    const std::deque<RequestConfiguration>& AppliedConfigurations() const { return _applied; }
    // The game's calls, oldest first: "configure", "initialize", "load <format> <unit>",
    // "hold <format> <unit>", "show <format> <unit>", "destroy <format> <unit>",
    // "close <format> <unit>" (the close button).
    const std::deque<std::string>& Calls() const { return _calls; }
    // Every call made since the start, also those no longer kept.
    long CallsMade() const { return _callsMade; }
    // How many of the kept calls are `call`.
    int CallCount(const std::string& call) const;
    // The requests that went out, with their tags, oldest first.
    const std::deque<AdRequestRecord>& Requests() const { return _requests; }
    long RequestsMade() const { return _requestsMade; }
    // Banners on screen now, in creation order.
    std::vector<std::shared_ptr<BannerView>> VisibleBanners() const;
    // The full-screen ad on screen now, or null.
    std::shared_ptr<FullScreenAd> ShowingAd() const;
    // A press of the window at `screen` while a full-screen ad shows: presses its close button
    // when hit. True when the ad took the press (any press while it shows).
    bool PressAt(Vec2 screen);
    // The back key while a full-screen ad shows: closes it once its close button is up (as a
    // press of the button). True when the ad took the key (any press while it shows), so the
    // game behind it never sees it.
    bool PressBack();

private:
    friend class AdObject;
    friend class FullScreenAd;
    friend class BannerView;

    struct Timed {
        long dueFrame;
        std::weak_ptr<AdObject> ad;
        AdNotice notice;
    };
    struct Queued {
        bool initComplete = false;
        std::weak_ptr<AdObject> ad;
        AdNotice notice;
    };

    void Load(AdObject& ad);
    void MakeHeldRequests();
    void Show(FullScreenAd& ad);
    void Record(std::string call) {
        ++_callsMade;
        Keep(_calls, std::move(call));
    }
    template <class T>
    static void Keep(std::deque<T>& record, T entry) {
        if (record.size() >= kMaxRecords) record.pop_front();
        record.push_back(std::move(entry));
    }
    void Schedule(AdObject& ad, int afterFrames, AdNotice notice);
    template <class T>
    std::shared_ptr<T> Track(std::shared_ptr<T> ad);

    ObjectHost& _host;
    RequestConfiguration _configuration;
    std::deque<RequestConfiguration> _applied;
    AdsSettings _settings;
    std::map<AdFormat, std::deque<LoadOutcome>> _loadScript;
    std::map<AdFormat, std::deque<ShowOutcome>> _showScript;
    std::vector<std::function<void(const InitializationStatus&)>> _initCallbacks;
    long _initDue = -1;
    bool _initialized = false;

    std::vector<std::weak_ptr<AdObject>> _ads;
    std::vector<Timed> _timeline;  // main thread only, in scheduling order
    std::mutex _inboxMutex;
    std::vector<Queued> _inbox;  // guarded by _inboxMutex
    std::deque<std::string> _calls;
    std::deque<AdRequestRecord> _requests;
    long _callsMade = 0;
    long _requestsMade = 0;
    std::vector<std::weak_ptr<AdObject>> _held;  // loads waiting for a child-safe configuration
};

}  // namespace platform
