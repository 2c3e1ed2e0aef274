#pragma once
#include "platform/core/Fine.h"
