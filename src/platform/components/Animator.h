// Animator: plays named states, each an AnimationClip of keyframes (local position, rotation
// about z, scale, display alpha, sprite) applied to the object and its children by path.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace platform {

class Animator : public Component {
public:
    static void Bind(ClassBuilder<Animator>& b);

    std::vector<const AnimationClip*> states;  // state name = clip name
    std::string defaultState;                  // played when the animator starts, if set

    // Plays state `name` of layer 0 from its beginning; an unknown state is logged.
    void Play(std::string name);
    const std::string& CurrentState() const { return _current; }
    float StateTime() const { return _time; }
    // True when the current state has reached its end (never for a looping state).
    bool Finished() const;

    void OnStart() override;
    void OnUpdate() override;

private:
    void Apply();
    const AnimationClip* _clip = nullptr;
    std::string _current;
    float _time = 0;
};

}  // namespace platform
