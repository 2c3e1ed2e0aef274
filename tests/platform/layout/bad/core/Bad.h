#pragma once
#include "platform/core/Fine.h"
#include "platform/engine/Engine.h"
