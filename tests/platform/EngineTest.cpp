/*
 * Runs one frame on a default-built engine; an exception fails it.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

TEST(Engine, Starts) {
    platform::Engine e;
    e.Step();
}
