// The recipe boards. Each is its own component class with the whole behaviour of
// Decorations; only the steps named here differ.
#pragma once

#include "decoration/Decorations.h"

// No differences: separate classes so that each recipe scene names its own board.
class DecorationsHotDog : public Decorations {};
class DecorationsPotPie : public Decorations {};
class DecorationsPumpkinSoup : public Decorations {};
class DecorationsSweetandSourChicken : public Decorations {};
class DecorationsOnion : public Decorations {};

// PlayVideoAds leaves AdPopups[0] as it is and only asks for the video.
class DecorationsCheeseStick : public Decorations {
public:
    DecorationsCheeseStick() { _hidePopupOnPlay = false; }
};

// With no video ready the popup shown is AdPopups[1]; PlayVideoAds still hides AdPopups[0].
class DecorationsLemon : public Decorations {
public:
    DecorationsLemon() { _noVideoPopup = 1; }
};

// Opening a category runs the lock check at once.
class DecorationsMexican : public Decorations {
public:
    DecorationsMexican() { _checkLocksAtOnce = true; }
};

// An unlock ends with a burst of 50 particles from DropPart where it stands.
class DecorationsIceCream : public Decorations {
public:
    DecorationsIceCream() { _burstAfterUnlock = true; }
};

// One fixed panel: category buttons only play the click and show Panel2 (the slots keep
// their authored names and pictures, every drop decorates category 0, no lock check runs).
// DoneBtnClick springs FinalProduct from scale 1 to 1.3 in 1 s.
class DecorationsChocolateBiscuits : public Decorations {
public:
    static void Bind(platform::ClassBuilder<DecorationsChocolateBiscuits>& b);

    DecorationsChocolateBiscuits() { _fixedPanel = true; }

    platform::Ref<platform::SceneObject> FinalProduct;  // the finished product on the dish

    void DoneBtnClick();
};

PLATFORM_EXTERN_CLASS(DecorationsChocolateBiscuits);
PLATFORM_EXTERN_CLASS(DecorationsCheeseStick);
PLATFORM_EXTERN_CLASS(DecorationsHotDog);
PLATFORM_EXTERN_CLASS(DecorationsIceCream);
PLATFORM_EXTERN_CLASS(DecorationsLemon);
PLATFORM_EXTERN_CLASS(DecorationsMexican);
PLATFORM_EXTERN_CLASS(DecorationsPotPie);
PLATFORM_EXTERN_CLASS(DecorationsPumpkinSoup);
PLATFORM_EXTERN_CLASS(DecorationsSweetandSourChicken);
PLATFORM_EXTERN_CLASS(DecorationsOnion);
