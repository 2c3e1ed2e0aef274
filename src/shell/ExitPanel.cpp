/*
 * Asks before quitting when the back key is pressed. OnCreate settles which copy stays, OnUpdate
 * polls the key, and PanelIn and ClosePanel move the panel, which the buttons can also reach
 * directly. They share isPanelIn, which holds off further presses while the panel is in.
 */
#include "shell/ExitPanel.h"

#include "helpers/ExtensionMethods.h"
#include "platform/core/DebugLog.h"
#include "platform/engine/Engine.h"
#include "safety/ScreenCovers.h"

platform::RunStatic<platform::Ref<ExitPanel>> ExitPanel::Instance;

void ExitPanel::OnCreate() {
    auto& engine = GetEngine();
    ExitPanel* live = Instance.Get().Get();
    // A panel already being destroyed does not count as live, so this one takes its place instead
    // of leaving none.
    if (live != nullptr && live != this && !live->Object().IsDestroying()) {
        engine.Destroy(&Object());
        return;
    }
    Instance = this;
    engine.KeepAcrossLoads(&Object());
    ScreenCovers::Add(BlockPanel.Get());  // no banner over the panel
}

void ExitPanel::OnUpdate() {
    if (Object().IsDestroying() || !GetEngine().BackKeyDown() || isPanelIn) return;
    isPanelIn = true;
    PanelIn();
}

void ExitPanel::PanelIn() {
    // Set here too, since a button can call PanelIn without passing through OnUpdate.
    isPanelIn = true;
    platform::Require(BlockPanel.Get(), "ExitPanel.BlockPanel")->SetActive(true);
    ExtensionMethods::Play(Panel, "movein", true);
}

void ExitPanel::ClosePanel() {
    isPanelIn = false;
    platform::Require(BlockPanel.Get(), "ExitPanel.BlockPanel")->SetActive(false);
    platform::Log("triggering");
    ExtensionMethods::Play(Panel, "moveout", true);
}

void ExitPanel::ExitApplication() { GetEngine().Quit(); }

void ExitPanel::Bind(platform::ClassBuilder<ExitPanel>& b) {
    b.Field("Panel", &ExitPanel::Panel);
    b.Field("BlockPanel", &ExitPanel::BlockPanel);
    b.Method("PanelIn", &ExitPanel::PanelIn);
    b.Method("ClosePanel", &ExitPanel::ClosePanel);
    b.Method("ExitApplication", &ExitPanel::ExitApplication);
}

PLATFORM_COMPILE_CLASS(ExitPanel);
