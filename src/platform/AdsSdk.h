// Ads SDK stand-in. (Filled in by the ads work; the engine only constructs it and delivers its
// queued events at frame step 3.)
#pragma once

namespace platform {

class Engine;

class AdsSdk {
public:
    explicit AdsSdk(Engine& engine) : _engine(engine) {}
    // Delivers events queued since the last frame, on the main thread.
    void DeliverQueued() {}

private:
    [[maybe_unused]] Engine& _engine;
};

}  // namespace platform
