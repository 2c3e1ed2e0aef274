// Placed in a scene: decides whether that scene shows a banner, and where.
#pragma once

#include "mediation/BannerPosition.h"
#include "platform/core/Component.h"

class BannerActivate : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<BannerActivate>& b);

    bool AdShow = true;
    BannerPosition position = BannerPosition::Bottom;

    // Requests the banner at `position` when AdShow, otherwise removes the current banner.
    // Does nothing without a mediation handler.
    void BannerAds();

    void OnStart() override { BannerAds(); }
};

PLATFORM_EXTERN_CLASS(BannerActivate);
