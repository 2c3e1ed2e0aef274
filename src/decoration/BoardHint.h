// BoardHint: the hint hand of a decoration board. It sits beside the board's Decorations and
// shows the child the next move: from the next category without a decoration (its button, or
// once its panel is open, its first topping that can be dragged) to the dish, and once every
// category is done, from the dish to the Done tick. The hand hides while a topping is being
// dragged and moves on when the next move changes; in between, the hint watcher (HintReturn)
// brings a hidden hand back after the idle time.
#pragma once

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Decorations;

class BoardHint : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<BoardHint>& b);

    platform::Ref<platform::SceneObject> HandAnim;  // the hand (inactive until the first hint)
    ObjectArray Categories;                         // category button n opens category n
    float sweepSeconds = 1.2f;

    void OnUpdate() override;

    // Where the hand should go now; both null when there is nothing to show, `keep` while the
    // open panel's toppings are not draggable yet (its lock check is still to run).
    struct Move {
        platform::SceneObject* from = nullptr;
        platform::SceneObject* to = nullptr;
        bool keep = false;
    };
    Move NextMove(const Decorations& board) const;

private:
    platform::Ref<platform::SceneObject> _from, _to;
};

PLATFORM_EXTERN_CLASS(BoardHint);
