/*
 * Works out a board's next move in each update and points the hand at it only when that move
 * changes. NextMove reads the board without altering it and returns a pair of objects; OnUpdate
 * compares the pair with the one shown last, kept in _from and _to. A drag clears that pair, so
 * the hint starts afresh afterwards even if the move is the same.
 */
#include "decoration/BoardHint.h"

#include "decoration/Decorations.h"
#include "platform/components/ViewGroup.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

using platform::SceneObject;

namespace {

bool Shown(const platform::Ref<SceneObject>& obj) { return obj.Get() != nullptr && obj->ActiveInHierarchy(); }

}  // namespace

BoardHint::Move BoardHint::NextMove(const Decorations& board) const {
    SceneObject* dish = board.MainHit.Get();
    if (dish == nullptr) return {};
    if (Shown(board.DoneBtn)) return {dish, board.DoneBtn.Get()};
    // Finds the first category still at 0: with CheckArr {1, 0, 0} that is 1, so the hint is a
    // topping if panel 1 is open, else the button Categories[1].
    size_t next = 0;
    while (next < board.CheckArr.size() && board.CheckArr[next] != 0) ++next;
    if (next == board.CheckArr.size()) return {};
    if (Shown(board.Panel2) && board.State().PanelID == static_cast<int>(next)) {
        for (const auto& slot : board.Panel2Content)
            if (Shown(slot) && platform::GroupBlocksPointer(*slot) && platform::GroupInteractable(*slot))
                return {slot.Get(), dish};
        // Leaves the hand as it is; an empty move would hide it for the short wait.
        return {nullptr, nullptr, true};
    }
    if (next >= Categories.size() || !Shown(Categories[next])) return {};
    return {Categories[next].Get(), dish};
}

void BoardHint::OnUpdate() {
    SceneObject* hand = HandAnim.Get();
    const auto* board = Object().GetComponent<Decorations>();
    if (hand == nullptr || board == nullptr) return;
    // A topping is dragged while it lies on the drag layer.
    const SceneObject* dragged = board->State().CurrObj;
    if (dragged != nullptr && board->ParentObj.Get() != nullptr && dragged->Parent() == board->ParentObj.Get()) {
        // A topping is on its way: the hand makes room and shows the next move afterwards.
        if (hand->ActiveSelf()) ExtensionMethods::HideHand(*hand);
        _from = nullptr;
        _to = nullptr;
        return;
    }
    const Move move = NextMove(*board);
    // Without this test the sweep would restart on every update.
    if (move.keep || (move.from == _from.Get() && move.to == _to.Get())) return;
    _from = move.from;
    _to = move.to;
    // A move with a start also has an end, so `move.to` can be dereferenced here.
    if (move.from != nullptr)
        ExtensionMethods::arrowhandAnim(*hand, *move.from, *move.to, sweepSeconds);
    else if (hand->ActiveSelf())
        ExtensionMethods::HideHand(*hand);
}

void BoardHint::Bind(platform::ClassBuilder<BoardHint>& b) {
    b.Field("HandAnim", &BoardHint::HandAnim);
    b.Field("Categories", &BoardHint::Categories);
    b.Field("sweepSeconds", &BoardHint::sweepSeconds);
}

PLATFORM_COMPILE_CLASS(BoardHint);
