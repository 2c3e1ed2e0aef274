// BgMusic: a music player that survives scene loads and restarts its own audio channel from
// the beginning whenever the scene "Home" is loaded. Each one created stays for the run.
#pragma once

#include "platform/components/Widgets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BgMusic : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<BgMusic>& b);

    platform::Ref<platform::Text> disp;  // not used by any operation

    void OnCreate() override;
    void OnStart() override;
};

PLATFORM_EXTERN_CLASS(BgMusic);
