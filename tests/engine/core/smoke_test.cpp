/*
 * Loads an empty scene and ticks it once, asserting nothing.
 */
#include <gtest/gtest.h>
#include "engine/core/scene.h"
#include "engine/core/event.h"
TEST(Smoke, Builds) { engine::Scene s; s.Load(); s.Tick(1.0f/60); }
