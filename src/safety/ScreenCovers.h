// ScreenCovers: the full-screen panels of a run that no banner may show over (the parental
// gate and its rest picture, the exit panel's blocker). Each panel's owner adds it when it is
// created; the mediation handler hides its banner while any of them is active.
#pragma once

#include <vector>

#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class ScreenCovers {
public:
    // Adds `panel` (once; a destroyed one drops out by itself).
    static void Add(platform::SceneObject* panel);
    // True while some added panel is active in the hierarchy.
    static bool AnyShown();

private:
    static platform::RunStatic<std::vector<platform::Ref<platform::SceneObject>>> _panels;
};
