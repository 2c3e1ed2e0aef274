/*
 * Holds a link back behind a panel for a short time, then hands it to the engine. Leave passes the
 * address to the run's instance, Show stores it with the start time, and OnUpdate opens it once
 * the time is up, provided the panel is still active. The panel's active state is what marks a
 * link as pending, so hiding it is enough to cancel.
 */
#include "safety/LinkOut.h"

#include <algorithm>

#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/ScreenCovers.h"

platform::RunStatic<platform::Ref<LinkOut>> LinkOut::Instance;

void LinkOut::OnCreate() {
    Instance = this;
    GetEngine().KeepAcrossLoads(&Object());
    if (auto* p = panel.Get()) p->SetActive(false);
    if (auto* f = failedPanel.Get()) f->SetActive(false);
    ScreenCovers::Add(panel.Get());
    ScreenCovers::Add(failedPanel.Get());
    // Failures from before this point count as seen, so they don't bring up the failed panel.
    _failuresSeen = GetEngine().UrlsNotOpened().size();
}

void LinkOut::Leave(const std::string& url) {
    if (LinkOut* live = Instance.Get().Get()) return live->Show(url);
    if (auto* engine = platform::Engine::Current()) engine->OpenUrl(url);
}

bool LinkOut::IsShowing() const { return panel.Get() != nullptr && panel->ActiveSelf(); }

void LinkOut::Show(const std::string& url) {
    platform::SceneObject& p = *platform::Require(panel.Get(), "LinkOut.panel");
    if (auto* f = failedPanel.Get()) f->SetActive(false);
    // A second call while the panel is up replaces the address and starts the time again.
    _url = url;
    _shownAt = GetEngine().Time();
    if (auto* b = bar.Get()) b->fillAmount = 0;
    p.SetActive(true);
    GetEngine().Log().Write("Link out: leaving the game for " + url + " in " +
                            std::to_string(static_cast<int>(showSeconds)) + " s");
}

void LinkOut::Cancel() {
    if (!IsShowing()) return;
    panel->SetActive(false);
    GetEngine().Log().Write("Link out: back to the game; " + _url + " not opened");
}

void LinkOut::CloseFailed() {
    if (auto* f = failedPanel.Get()) f->SetActive(false);
}

void LinkOut::OnUpdate() {
    platform::Engine& engine = GetEngine();
    // Checked before the IsShowing return, because the panel is already hidden when the link is
    // handed to the engine.
    if (engine.UrlsNotOpened().size() > _failuresSeen) {
        _failuresSeen = engine.UrlsNotOpened().size();
        engine.Log().Write("Link out: nothing could open " + engine.UrlsNotOpened().back());
        platform::Require(failedPanel.Get(), "LinkOut.failedPanel")->SetActive(true);
    }
    if (!IsShowing()) return;
    engine.RequestFrame();  // its bar fills
    const double shown = engine.Time() - _shownAt;
    // 1.5 s of 3 s fills half; the floor of 0.01 avoids a division by zero when showSeconds is 0.
    if (auto* b = bar.Get()) b->fillAmount = static_cast<float>(std::min(1.0, shown / std::max(0.01f, showSeconds)));
    if (shown < showSeconds) return;
    panel->SetActive(false);
    engine.OpenUrl(_url);
}

void LinkOut::Bind(platform::ClassBuilder<LinkOut>& b) {
    b.Field("panel", &LinkOut::panel);
    b.Field("bar", &LinkOut::bar);
    b.Field("failedPanel", &LinkOut::failedPanel);
    b.Field("showSeconds", &LinkOut::showSeconds);
    b.Method("Cancel", &LinkOut::Cancel);
    b.Method("CloseFailed", &LinkOut::CloseFailed);
}

PLATFORM_COMPILE_CLASS(LinkOut);
