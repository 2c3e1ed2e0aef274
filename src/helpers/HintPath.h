// HintPath: moves the hint hand along a path of points, each leg in its own time, and starts
// again from the first point on arrival. The hint hand's sweeps use it where a straight move
// would not do: an arc over the items that lie across the straight way, and a back-and-forth
// rub over the target. The path is fixed when it is given; a hidden hand does not move.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class HintPath : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<HintPath>& b);

    // Puts the object on points[0] and runs the path: leg i goes from points[i] to
    // points[i + 1] in legSeconds[i]. Fewer than two points, or a leg count that does not
    // fit, stops the path instead.
    void Follow(std::vector<platform::Vec3> points, std::vector<float> legSeconds);
    void Stop() { _points.clear(); }
    bool Running() const { return _points.size() >= 2; }
    const std::vector<platform::Vec3>& Points() const { return _points; }

    void OnUpdate() override;

    // The points of an arc from `from` to `to` that passes over (or, where the space above is
    // short, under) every item the child can press that lies across the straight way: not the
    // hand, the two ends, their ancestors and descendants, nor anything under either end
    // point. Empty when the straight way is clear.
    static std::vector<platform::Vec3> ArcPoints(const platform::SceneObject& hand, const platform::SceneObject& from,
                                                 const platform::SceneObject& to);
    // From `from` onto `to`, then back and forth across `to`, twice, and back to its middle.
    static std::vector<platform::Vec3> RubPoints(const platform::SceneObject& from, const platform::SceneObject& to);

private:
    std::vector<platform::Vec3> _points;
    std::vector<float> _legs;
    float _cycle = 0;
    float _elapsed = 0;
};

PLATFORM_EXTERN_CLASS(HintPath);
