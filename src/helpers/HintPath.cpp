/*
 * Moves an object along timed straight legs and works out the points of two kinds of path. Follow
 * checks and stores a path; OnUpdate then places the object from the elapsed time alone, folded
 * into one cycle so that the motion loops. ArcPoints collects the rectangles of pressable items
 * and tests curves of growing height against them, while RubPoints takes its reach from the
 * target's area. Both only return points, and Follow needs one duration per leg to run them.
 */
#include "helpers/HintPath.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"

using platform::SceneObject;
using platform::Vec3;
using platform::WorldRect;

namespace {

// Points of a sampled arc; the hand moves straight between them.
constexpr int kArcSteps = 16;
// Clearance above an item, and the highest arc tried (world units).
constexpr float kClearance = 0.3f;
constexpr float kMaxLift = 6.0f;
// Lifts run 0.25, 0.5 and so on to 6.0, so at most 24 heights are tried, each above and below.
constexpr float kLiftStep = 0.25f;
// How far the rub reaches each side of the target's middle when the target has no area.
constexpr float kRubReach = 1.2f;

bool Related(const SceneObject& a, const SceneObject& b) {
    for (const SceneObject* p = &a; p != nullptr; p = p->Parent())
        if (p == &b) return true;
    for (const SceneObject* p = &b; p != nullptr; p = p->Parent())
        if (p == &a) return true;
    return false;
}

// Something a child presses: a button or an item with a drag binding.
bool Pressable(const SceneObject& o) {
    if (o.GetComponent<platform::Button>() != nullptr) return true;
    const auto* events = o.GetComponent<platform::PointerEvents>();
    return events != nullptr && !events->onBeginDrag.Empty();
}

std::vector<WorldRect> ItemsInTheWay(const SceneObject& hand, const SceneObject& from, const SceneObject& to) {
    const Vec3 a = from.Position(), b = to.Position();
    // The search covers the whole tree that holds `from`, and no other root.
    const SceneObject* root = &from;
    while (root->Parent() != nullptr) root = root->Parent();
    std::vector<WorldRect> items;
    const_cast<SceneObject*>(root)->Walk([&](SceneObject& o) {
        if (o.IsDestroying() || !o.ActiveInHierarchy() || !Pressable(o)) return;
        if (Related(o, hand) || Related(o, from) || Related(o, to)) return;
        std::optional<WorldRect> area = platform::PointerArea(o);
        // An item under an end point is left out because every path has to touch it, so no arc
        // could clear it.
        if (!area || area->Contains({a.x, a.y}) || area->Contains({b.x, b.y})) return;
        items.push_back(*area);
    });
    return items;
}

// Whether the segment p-q passes through the rectangle (slab test).
bool Crosses(Vec3 p, Vec3 q, const WorldRect& r) {
    // t0 to t1 is the part of the segment, as fractions of its length, inside the slabs seen so
    // far. From (0,0) to (4,0) with a rectangle of x 1 to 3 and y -1 to 1, x leaves 0.25 to 0.75
    // and y changes nothing, so it crosses.
    float t0 = 0, t1 = 1;
    const float d[2] = {q.x - p.x, q.y - p.y}, s[2] = {p.x, p.y}, lo[2] = {r.min.x, r.min.y},
                hi[2] = {r.max.x, r.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Without movement on this axis the division below would fail; the start must already lie
        // in the slab.
        if (std::fabs(d[axis]) < 1e-6f) {
            if (s[axis] < lo[axis] || s[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - s[axis]) / d[axis], tb = (hi[axis] - s[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

bool Clear(const std::vector<Vec3>& path, const std::vector<WorldRect>& items) {
    for (size_t i = 0; i + 1 < path.size(); ++i)
        for (const WorldRect& r : items) {
            const WorldRect grown{{r.min.x - kClearance, r.min.y - kClearance},
                                  {r.max.x + kClearance, r.max.y + kClearance}};
            // The end legs are tested without the clearance, since an end point close to an item
            // would otherwise rule out every arc. A straight path has one leg, which counts as an
            // end leg.
            if (Crosses(path[i], path[i + 1], i == 0 || i + 2 == path.size() ? r : grown)) return false;
        }
    return true;
}

// A quadratic curve from a to b whose middle is `lift` above (below, when negative) the
// straight way's middle.
std::vector<Vec3> Arc(Vec3 a, Vec3 b, float lift) {
    // The curve's middle gets only half of the control point's offset, hence 2 * lift: with both
    // ends at y 0 and lift 1, the control is at 2 and the middle at 2 * 0.5 * 0.5 * 2 = 1.
    const Vec3 control{(a.x + b.x) / 2, (a.y + b.y) / 2 + 2 * lift, (a.z + b.z) / 2};
    std::vector<Vec3> points;
    for (int i = 0; i <= kArcSteps; ++i) {
        const float t = static_cast<float>(i) / kArcSteps, u = 1 - t;
        points.push_back({u * u * a.x + 2 * u * t * control.x + t * t * b.x,
                          u * u * a.y + 2 * u * t * control.y + t * t * b.y,
                          u * u * a.z + 2 * u * t * control.z + t * t * b.z});
    }
    return points;
}

}  // namespace

void HintPath::Follow(std::vector<Vec3> points, std::vector<float> legSeconds) {
    // Cleared before the checks, so a rejected path leaves the object stopped rather than on its
    // old path.
    _points.clear();
    if (points.size() < 2 || legSeconds.size() + 1 != points.size()) return;
    _cycle = std::accumulate(legSeconds.begin(), legSeconds.end(), 0.0f);
    // A cycle of zero would break the fmod in OnUpdate; written this way the test also rejects
    // NaN.
    if (!(_cycle > 0)) return;
    _points = std::move(points);
    _legs = std::move(legSeconds);
    _elapsed = 0;
    Object().SetPosition(_points[0]);
}

void HintPath::OnUpdate() {
    if (!Running()) return;
    GetEngine().RequestFrame();
    // The remainder carries over: with a cycle of 2, 1.9 plus a frame of 0.3 goes on at 0.2.
    _elapsed = std::fmod(_elapsed + GetEngine().DeltaTime(), _cycle);
    float t = _elapsed;
    // With legs 0.5, 1 and 0.5 and t 0.9, the first leg is taken off and leg 1 stands at 0.4. The
    // last leg is never taken off, which keeps leg + 1 a valid point.
    size_t leg = 0;
    while (leg + 1 < _legs.size() && t >= _legs[leg]) t -= _legs[leg++];
    const float k = _legs[leg] > 0 ? std::fmin(t / _legs[leg], 1.0f) : 1.0f;
    const Vec3 a = _points[leg], b = _points[leg + 1];
    Object().SetPosition({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k});
}

std::vector<Vec3> HintPath::ArcPoints(const SceneObject& hand, const SceneObject& from, const SceneObject& to) {
    const Vec3 a = from.Position(), b = to.Position();
    const std::vector<WorldRect> items = ItemsInTheWay(hand, from, to);
    if (Clear({a, b}, items)) return {};
    // The lowest arc that clears every item, over the items first, then under them.
    for (float lift = kLiftStep; lift <= kMaxLift; lift += kLiftStep)
        for (float sign : {1.0f, -1.0f})
            if (std::vector<Vec3> arc = Arc(a, b, sign * lift); Clear(arc, items)) return arc;
    // When no height clears every item, the highest arc over them is used anyway.
    return Arc(a, b, kMaxLift);
}

std::vector<Vec3> HintPath::RubPoints(const SceneObject& from, const SceneObject& to) {
    const Vec3 middle = to.Position();
    float reach = kRubReach;
    // An area 4 wide gives a reach of 1.4; one 1 wide would give 0.35 and is raised to 0.5.
    if (std::optional<WorldRect> area = platform::PointerArea(to)) reach = std::max(0.5f, area->Width() * 0.35f);
    const Vec3 left{middle.x - reach, middle.y, middle.z}, right{middle.x + reach, middle.y, middle.z};
    return {from.Position(), middle, right, left, right, left, middle};
}

void HintPath::Bind(platform::ClassBuilder<HintPath>&) {}

PLATFORM_COMPILE_CLASS(HintPath);
