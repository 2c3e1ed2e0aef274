// Placed in a scene: decides whether that scene shows a banner, and where.
#pragma once

#include "mediation/BannerPosition.h"
#include "platform/core/Component.h"

class BannerActivate : public platform::Component {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        b.Field("AdShow", &BannerActivate::AdShow);
        b.Field("position", &BannerActivate::position);
        b.Method("BannerAds", &BannerActivate::BannerAds);
    }

    bool AdShow = true;
    BannerPosition position = BannerPosition::Bottom;

    // Requests the banner at `position` when AdShow, otherwise removes the current banner.
    // Does nothing without a mediation handler.
    void BannerAds();

    void OnStart() override { BannerAds(); }
};
