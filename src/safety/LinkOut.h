// LinkOut: what a grown-up sees after the parental gate, before a link leaves the game. The
// panel shows where the link goes (the store page's picture) and that the game is being left
// (a door with an arrow out), with a back arrow that stays in the game; after `showSeconds`
// (a bar fills meanwhile) the link opens. When the front end reports that nothing could open
// it (Engine::UrlNotOpened), `failedPanel` says so in a picture until its back arrow is tapped.
//
// One lives in the first scene and survives scene loads. Without one, Leave opens the link at
// once. Everything that opens a link after the gate goes through Leave.
#pragma once

#include <string>

#include "platform/components/Image.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class LinkOut : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<LinkOut>& b);

    static platform::RunStatic<platform::Ref<LinkOut>> Instance;

    platform::Ref<platform::SceneObject> panel;        // where the link goes, with the back arrow
    platform::Ref<platform::Image> bar;                // fills until the link opens (optional)
    platform::Ref<platform::SceneObject> failedPanel;  // nothing could open the link
    float showSeconds = 3;

    // Shows where `url` goes, then opens it; through the run's LinkOut when there is one.
    static void Leave(const std::string& url);
    // The back arrow: the link does not open.
    void Cancel();
    void CloseFailed();
    bool IsShowing() const;
    const std::string& Url() const { return _url; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Show(const std::string& url);

    std::string _url;
    double _shownAt = 0;
    size_t _failuresSeen = 0;
};

PLATFORM_EXTERN_CLASS(LinkOut);
