#pragma once
// Sound through the browser's Web Audio: each MP3 of the pack decoded once,
// effects as buffer sources with gain, pan and pitch, the music one looping
// source. Until the page has had a gesture the browser keeps the sound
// held back; effects asked for meanwhile are skipped, the music waits.
#include <memory>

#include "engine/Audio.h"

namespace web {

std::unique_ptr<eng::AudioDevice> openWebAudio();

}  // namespace web
