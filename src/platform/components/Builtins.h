// The engine's built-in component classes, registered in every program run.
#pragma once

namespace platform {

class ClassRegistry;

// Registers Image, UiRect, ViewGroup, Button, Slider, Toggle, PointerEvents, Text, Camera,
// AudioChannel, ParticleEmitter and Animator.
void RegisterBuiltins(ClassRegistry& classes);

}  // namespace platform
