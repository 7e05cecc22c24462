#pragma once
// Everything the game may use of the engine layer.
#include "Actions.h"
#include "Audio.h"
#include "Button.h"
#include "Clock.h"
#include "Director.h"
#include "Geometry.h"
#include "Host.h"
#include "Input.h"
#include "Log.h"
#include "Node.h"
#include "Particles.h"
#include "Pictures.h"
#include "Random.h"
#include "Ref.h"
#include "RenderTexture.h"
#include "Scheduler.h"
#include "ScrollView.h"
#include "Skeleton.h"
#include "Sprite.h"
#include "Store.h"
#include "Trace.h"

namespace eng {
// Back to a fresh engine: no scene, no actions, schedules, listeners, sounds,
// store values or host operations (tests and the end of a run).
void resetEngine();
}  // namespace eng
