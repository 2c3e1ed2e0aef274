/*
 * Asks the mediation handler for a banner or removes it, as AdShow says. BannerAds reads the
 * fields on each call, so a change to them takes effect only when it is called again.
 */
#include "mediation/BannerActivate.h"

#include "mediation/Tovo_MediationHandler.h"

void BannerActivate::BannerAds() {
    Tovo_MediationHandler* handler = Tovo_MediationHandler::Instance.Get().Get();
    if (handler == nullptr) return;
    if (AdShow)
        handler->RequestBanner(position == BannerPosition::Bottom ? "BOTTOM" : "TOP");
    else
        handler->DestroyBanner();
}

void BannerActivate::Bind(platform::ClassBuilder<BannerActivate>& b) {
    b.Field("AdShow", &BannerActivate::AdShow);
    b.Field("position", &BannerActivate::position);
    b.Method("BannerAds", &BannerActivate::BannerAds);
}

PLATFORM_COMPILE_CLASS(BannerActivate);
