/*
 * Supplies the closing animation of the fixed-panel board and the class registration of the recipe
 * boards.
 */
#include "decoration/DecorationsVariants.h"

#include "platform/core/ContentError.h"

void DecorationsChocolateBiscuits::DoneBtnClick() {
    // FinalProduct is checked on each press, so a board without one fails with that name in the
    // message.
    ExtensionMethods::popUp(*platform::Require(FinalProduct.Get(), "FinalProduct"), 1, 1.3f, 1);
}

void DecorationsChocolateBiscuits::Bind(platform::ClassBuilder<DecorationsChocolateBiscuits>& b) {
    b.Inherit<Decorations>();
    // The field is placed relative to DropPart, which belongs to Decorations, so the inherited
    // members are bound first.
    b.FieldAfter("DropPart", "FinalProduct", &DecorationsChocolateBiscuits::FinalProduct);
    b.Method("DoneBtnClick", &DecorationsChocolateBiscuits::DoneBtnClick);
}

PLATFORM_COMPILE_CLASS(DecorationsChocolateBiscuits);
PLATFORM_COMPILE_CLASS(DecorationsCheeseStick);
PLATFORM_COMPILE_CLASS(DecorationsHotDog);
PLATFORM_COMPILE_CLASS(DecorationsIceCream);
PLATFORM_COMPILE_CLASS(DecorationsLemon);
PLATFORM_COMPILE_CLASS(DecorationsMexican);
PLATFORM_COMPILE_CLASS(DecorationsPotPie);
PLATFORM_COMPILE_CLASS(DecorationsPumpkinSoup);
PLATFORM_COMPILE_CLASS(DecorationsSweetandSourChicken);
PLATFORM_COMPILE_CLASS(DecorationsOnion);
