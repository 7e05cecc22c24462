#pragma once
// The engine's headers at once, and its reset: for the code that stands the
// whole engine up and tears it down (the headless runtime, the benchmarks,
// the tests). Game code includes only the engine headers it uses.
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Pictures.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Scheduler.h"
#include "engine/ScrollView.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/Trace.h"

namespace eng {
// Back to a fresh engine: no scene, no actions, schedules, listeners, sounds,
// store values or host operations (tests and the end of a run).
void resetEngine();
}  // namespace eng
