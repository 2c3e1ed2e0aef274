// The component classes the game ships: one explicit list, read by both front ends and the
// game tests. A class used in a scene file must be registered here.
#pragma once

namespace platform {
class ClassRegistry;
}

void RegisterGameClasses(platform::ClassRegistry& classes);
