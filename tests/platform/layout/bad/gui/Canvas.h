#pragma once
#include <emscripten/html5.h>
