/*
 * Springs the finished product when Done is clicked; an unset FinalProduct throws.
 */
#include "decoration/DecorationsVariants.h"

#include "platform/core/ContentError.h"

void DecorationsChocolateBiscuits::DoneBtnClick() {
    ExtensionMethods::popUp(*platform::Require(FinalProduct.Get(), "FinalProduct"), 1, 1.3f, 1);
}
