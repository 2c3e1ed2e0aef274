// ExitPanel: the quit-or-stay panel the back key opens (Escape on a computer). It lives in
// the first scene and survives scene loads; a copy that a later scene brings along removes
// itself when a live panel exists, so exactly one reacts to the back key and a scene with its
// own copy is never left with none. Its object carries the tag "GameController".
//
// The back key opens the panel once; while it is open the key does nothing, and ClosePanel
// makes the next press open it again. The panel's buttons bind PanelIn, ClosePanel and
// ExitApplication.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class ExitPanel : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<ExitPanel>& b);

    // The live panel of this run: the first one created.
    static platform::RunStatic<platform::Ref<ExitPanel>> Instance;

    platform::Ref<platform::SceneObject> Panel;       // with an Animator: "movein", "moveout"
    platform::Ref<platform::SceneObject> BlockPanel;  // full-screen input blocker behind it

    bool IsPanelIn() const { return isPanelIn; }

    // Shows the blocker and slides the panel in.
    void PanelIn();
    // Hides the blocker and slides the panel out; the back key opens it again.
    void ClosePanel();
    // Quits the game.
    void ExitApplication();

    void OnCreate() override;
    void OnUpdate() override;

private:
    bool isPanelIn = false;
};

PLATFORM_EXTERN_CLASS(ExitPanel);
