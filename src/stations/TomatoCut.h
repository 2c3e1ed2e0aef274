// TomatoCut: five knife cuts on one chopping board. The hand shows the way from the knife to
// the board; the knife dropped within 4 of Hit disappears while the cut animation plays, and
// 1.2 s later the uncut slice gives way to its cut piece. The knife comes back with a hint to
// the next slice, and after the fifth cut only Arrow shows the way on.
//
// Handlers resolve everything first: a missing object or an array shorter than five is a
// ContentError before anything changes. A drop while the knife is away, or after the last
// cut, is only returned.
#pragma once

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class TomatoCut : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<TomatoCut>& b);

    static constexpr int kCuts = 5;
    static constexpr float kDropRadius = 4;
    static constexpr float kCutSeconds = 1.2f;

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;  // hint hand
    platform::Ref<platform::SceneObject> Hit;       // the knife's drop target, for every cut
    platform::Ref<platform::SceneObject> Knife;
    platform::Ref<platform::SceneObject> Arrow;  // shown after the fifth cut
    ObjectArray TomatoCutArr;                    // per cut: uncut slice; [c] ends the hint before cut c
    ObjectArray TomatoFinalArr;                  // per cut: cut piece
    ObjectArray CutAnim;                         // per cut: cutting animation
    int CutCount = 0;                            // cuts done

    // --- Operations ----------------------------------------------------------------------------
    // Scene start: hint from the knife to Hit.
    void OnStart() override;
    // Remembers the knife and its world position.
    void OnBeginDrag(platform::SceneObject* obj);
    // Hides the hint; the knife follows the pointer.
    void OnDrag();
    // Within 4 of Hit: the cut starts (NextStep in 1.2 s). Always: back to its position.
    void OnEndDrag();
    // Ends a cut: cut piece shown; the knife returns with a hint, or Arrow after the fifth.
    void NextStep();

    platform::SceneObject* CurrentObject() const { return CurrObj.Get(); }

private:
    platform::Ref<platform::SceneObject> CurrObj;  // the item being dragged
    platform::Vec3 Pos;                            // its world position when picked up
};

PLATFORM_EXTERN_CLASS(TomatoCut);
