// GrownUpsCorner: the grown-ups' settings behind the parental gate, opened by the small lock
// button on the home screen (GrownUpsButton). In pictures with short sentences: music and
// sound on/off, reminders on/off, the play-time limit (off, 10, 20 or 30 minutes; see
// PlayTimeLimit), the promises on ads and links, and a button that clears the progress after
// a second confirmation. Every setting is kept in the store at once, under the keys the rest
// of the game reads ("BGMVolume", "SoundVolume", "Notification_Manager_Enabled",
// "PlayTimeLimitMinutes"); clearing the progress keeps them.
//
// One lives in the first scene and survives scene loads; its panel is drawn over every scene.
#pragma once

#include <vector>

#include "platform/components/Image.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

class GrownUpsCorner : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<GrownUpsCorner>& b);

    static platform::RunStatic<platform::Ref<GrownUpsCorner>> Instance;

    platform::Ref<platform::SceneObject> panel;
    platform::Ref<platform::SceneObject> confirmPanel;  // "clear everything?", yes and no
    platform::Ref<platform::Image> musicIcon, soundIcon, bellIcon;
    // [0] music on, [1] music off, [2] sound on, [3] sound off, [4] reminders on, [5] off.
    std::vector<const platform::Sprite*> icons;
    std::vector<int> limitChoices{0, 10, 20, 30};                  // minutes; 0 is off
    std::vector<platform::Ref<platform::SceneObject>> limitMarks;  // one per choice, shown on the chosen

    void Open();
    void Close();
    bool IsOpen() const;
    void ToggleMusic();
    void ToggleSound();
    void ToggleReminders();
    // Keeps `minutes` (one of limitChoices) as the play-time limit; counting starts from now.
    void SetLimit(int minutes);
    void AskClear();
    void ConfirmClear();
    void CancelClear();

    void OnCreate() override;

private:
    void Show();
};

// GrownUpsButton: on the home screen's small lock button; a click asks the parental gate and
// opens the corner after a pass.
class GrownUpsButton : public platform::Component {
public:
    void OnButtonClick() override;
};

PLATFORM_EXTERN_CLASS(GrownUpsCorner);
PLATFORM_EXTERN_CLASS(GrownUpsButton);
