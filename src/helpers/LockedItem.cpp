/*
 * Binds the mark's `cover` by name for the class builder.
 */
#include "helpers/LockedItem.h"

void LockedItem::Bind(platform::ClassBuilder<LockedItem>& b) { b.Field("cover", &LockedItem::cover); }

PLATFORM_COMPILE_CLASS(LockedItem);
