// PreloadInterstitialAd and PreloadRewardedVideoAd: when their scene starts, ask the service
// root's advertising facade to preload one ad of their kind (the framework's ad layer, which
// in this game runs over its do-nothing network). Without a facade they do nothing; a root
// that cannot start is logged and the scene goes on.
#pragma once

#include "platform/core/Component.h"

class PreloadInterstitialAd : public platform::Component {
public:
    void OnStart() override;
};

class PreloadRewardedVideoAd : public platform::Component {
public:
    void OnStart() override;
};

PLATFORM_EXTERN_CLASS(PreloadInterstitialAd);
PLATFORM_EXTERN_CLASS(PreloadRewardedVideoAd);
