/*
 * Turns the scene's banner settings into a single request or removal; positions other than Bottom
 * are sent as "TOP".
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
