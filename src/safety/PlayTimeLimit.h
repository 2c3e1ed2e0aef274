// PlayTimeLimit: the grown-ups' play-time limit. With "PlayTimeLimitMinutes" in the store (0 or
// absent: off; the grown-ups' corner offers 10, 20 and 30), once that much has been played
// since the start or since the last lift, the game lets the child finish the current step: it
// rests when the screen next changes, at once on a resting screen (`restScenes`: home, menu),
// and after `graceSeconds` at the latest. Resting, `restPanel` covers everything with a calm
// night picture while `waver` (the friend's paw) waves goodbye for `waveSeconds`; a tap on the
// picture waves again. Only a grown-up lifts it, through the parental gate (the panel's lock
// button binds AskToLift). The rest is kept in the store ("PlayTimeResting"), so starting the
// game again does not end it.
//
// One lives in the first scene and survives scene loads.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneObject.h"
#include "safety/PrefKeys.h"

class PlayTimeLimit : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<PlayTimeLimit>& b);

    static constexpr const char* kMinutesKey = PrefKeys::kPlayTimeLimitMinutes;
    static constexpr const char* kRestingKey = PrefKeys::kPlayTimeResting;

    static platform::RunStatic<platform::Ref<PlayTimeLimit>> Instance;

    platform::Ref<platform::SceneObject> restPanel;
    platform::Ref<platform::SceneObject> waver;  // rocks while the friend waves (optional)
    std::vector<std::string> restScenes{"Home", "Menu"};
    float graceSeconds = 180;
    float waveSeconds = 4;
    platform::SceneEvent onRest, onLift;  // the music goes quiet and comes back (bound in the scene)

    // The limit in minutes now (0: off), and the play time it counts, in seconds.
    int Minutes() const;
    double PlayedSeconds() const;
    bool IsResting() const;
    // Starts counting again from now (a new limit was chosen, or the rest was lifted).
    void Restart();

    // The rest screen's lock button: asks the gate, and lifts the rest after a pass.
    void AskToLift();
    void Lift();
    // The friend waves (again).
    void Wave();

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Rest(const std::string& why);

    double _playStart = 0;
    bool _due = false;
    double _dueAt = 0;
    const void* _sceneAtDue = nullptr;
    double _waveStart = -1000;
};

PLATFORM_EXTERN_CLASS(PlayTimeLimit);
