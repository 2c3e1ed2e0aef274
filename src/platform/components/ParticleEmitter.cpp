/*
 * Spawns particles as a burst and as a steady stream, and moves them once per update. Play resets
 * the stream clock and emits the burst; OnUpdate turns elapsed time into whole particles, then
 * ages, moves and drops them. Stop ends only the stream, so live particles finish their flight.
 */
#include "platform/components/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ObjectHost.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace platform {

void ParticleEmitter::Play() {
    Host().RequestFrame();
    _emitting = true;
    _emitTime = 0;
    _carry = 0;
    Emit(burst);
}

void ParticleEmitter::Stop() { _emitting = false; }

void ParticleEmitter::Emit(int count) {
    Host().RequestFrame();
    Random& rng = Host().Rng();
    Vec3 origin = Object().Position();
    for (int i = 0; i < count; ++i) {
        float angle = rng.Range(0.0f, 6.2831853f);
        float s = speed * rng.Range(0.5f, 1.0f);
        _particles.push_back(Particle{origin, {std::cos(angle) * s, std::sin(angle) * s, 0}, 0, lifetime});
    }
    // A negative count runs no loop and must not lower the total.
    _emitted += std::max(0, count);
}

void ParticleEmitter::OnStart() {
    if (playOnStart) Play();
}

void ParticleEmitter::OnUpdate() {
    float dt = Host().DeltaTime();
    if (_emitting) {
        _emitTime += dt;
        _carry += rate * dt;
        // The fraction left in _carry keeps the average rate: at rate 10 and dt 0.25, 2.5 emits 2
        // and keeps 0.5, so the next frame emits 3.
        int n = static_cast<int>(_carry);
        _carry -= static_cast<float>(n);
        if (n > 0) Emit(n);
        if (_emitTime >= duration) _emitting = false;
    }
    // Particles emitted just above are already in the list, so they age and move by dt in this
    // same update.
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (IsPlaying()) Host().RequestFrame();
}

}  // namespace platform

void platform::ParticleEmitter::Bind(platform::ClassBuilder<ParticleEmitter>& b) {
    b.Field("sprite", &ParticleEmitter::sprite);
    b.Field("color", &ParticleEmitter::color);
    b.Field("burst", &ParticleEmitter::burst);
    b.Field("rate", &ParticleEmitter::rate);
    b.Field("duration", &ParticleEmitter::duration);
    b.Field("lifetime", &ParticleEmitter::lifetime);
    b.Field("speed", &ParticleEmitter::speed);
    b.Field("size", &ParticleEmitter::size);
    b.Field("gravity", &ParticleEmitter::gravity);
    b.Field("playOnStart", &ParticleEmitter::playOnStart);
    b.Method("Play", &ParticleEmitter::Play);
    b.Method("Stop", &ParticleEmitter::Stop);
    b.Method("Emit", &ParticleEmitter::Emit);
}
