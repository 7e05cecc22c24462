#pragma once
// Voices (pipfruit_speak or festival's text2wave, levelled, then lame) and
// synthesized sounds and music (sox, then lame).
#include <optional>
#include <string>
#include <vector>

#include "assets/generator/Languages.h"
#include "assets/generator/Manifest.h"

namespace pack {

struct Tools {
    std::string speak, text2wave, lame, sox;
};

// Finds the tools; a missing one is named with its Debian package (or,
// for the speaker, its build target) in `error`.
std::optional<Tools> findTools(std::string& error);

// Writes the entry's MP3 to `out`; scratch files go next to it under `scratch`.
// A voice is the language's words for the entry, said by its speaker.
bool makeVoice(const Tools& t, const Language& language, const Entry& e, const std::string& scratch,
               const std::string& out, std::string& error);
bool makeSound(const Tools& t, const Entry& e, const std::string& scratch, const std::string& out,
               std::string& error);

// Frequency of a note name such as "C5", "F#4" or "Bb3"; nothing when unreadable.
std::optional<double> noteFrequency(const std::string& name);

}  // namespace pack
