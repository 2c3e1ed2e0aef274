/*
 * Makes the built-in component types known to a class registry, with one templated Register call
 * for each type. Adding another built-in takes its header in the include list and a line of its
 * own in RegisterBuiltins; the registry is supplied by the caller and not kept here.
 */
#include "platform/components/Builtins.h"

#include <algorithm>
#include <cmath>

#include "platform/components/Animator.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/UiRect.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/core/Reflection.h"

namespace platform {

void RegisterBuiltins(ClassRegistry& classes) {
    classes.Register<Image>();
    classes.Register<UiRect>();
    classes.Register<ViewGroup>();
    classes.Register<Button>();
    classes.Register<Slider>();
    classes.Register<Toggle>();
    classes.Register<PointerEvents>();
    classes.Register<Text>();
    classes.Register<Camera>();
    classes.Register<AudioChannel>();
    classes.Register<ParticleEmitter>();
    classes.Register<Animator>();
}

}  // namespace platform
