// An ad network: one provider's banner, interstitial and rewarded-video operations.
#pragma once

#include <string>
#include <typeinfo>

#include "framework/ads/AdProviders.h"
#include "framework/common/ServiceClass.h"
#include "framework/common/TypeNames.h"

namespace Brindle::Ads::Api {

class IAdNetworkInit {
public:
    virtual ~IAdNetworkInit() = default;
    // Called by the ad-network factory on every network it creates.
    virtual void Init(const Common::Api::Parameters& parameters) = 0;
};

class IAdNetwork : public virtual IInterstitialAd,
                   public virtual IInterstitialAdEvents,
                   public virtual IRewardedVideoAd,
                   public virtual IRewardedVideoAdEvents,
                   public virtual IBannerAd,
                   public virtual IBannerAdEvents,
                   public virtual IAdNetworkInit {
public:
    virtual std::string Identifier() const = 0;
    // Descriptive text for logs: the full class name in the dotted form class names take
    // everywhere in the framework ("Brindle.Ads.Api.NullAdNetwork"), unless a network
    // supplies its own.
    virtual std::string ToString() const { return platform::ClassNameOf(typeid(*this)); }
};

}  // namespace Brindle::Ads::Api
