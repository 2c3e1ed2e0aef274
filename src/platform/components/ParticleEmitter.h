// ParticleEmitter: a simple burst-and-stream emitter simulated in frame time. Particles fly
// out from the object with a speed, fade over their lifetime and are drawn by the front end.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace platform {

class ParticleEmitter : public Component {
public:
    static void Bind(ClassBuilder<ParticleEmitter>& b);

    const Sprite* sprite = nullptr;
    Color color{1, 0.85f, 0.2f, 1};
    int burst = 12;      // particles emitted by Play
    float rate = 0;      // particles per second while playing
    float duration = 1;  // seconds a Play keeps emitting at `rate`
    float lifetime = 1;
    float speed = 3;
    float size = 0.3f;
    float gravity = -4;
    bool playOnStart = false;

    struct Particle {
        Vec3 position, velocity;
        float age, lifetime;
    };

    void Play();
    void Stop();
    void Emit(int count);
    // True while emitting or while particles are alive.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    int EmittedCount() const { return _emitted; }

    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<Particle> _particles;
    bool _emitting = false;
    float _emitTime = 0, _carry = 0;
    int _emitted = 0;
};

}  // namespace platform
