#pragma once
// An MP3 of the pack decoded as a player decodes it (mpg123, with the
// encoder's padding taken off), for measuring what a child hears.
#include <unistd.h>

#include <optional>
#include <string>

#include "assets/generator/Loudness.h"
#include "assets/generator/Process.h"

namespace packtest {

// Nothing, and why in `error`, when mpg123 is missing or cannot read the file.
inline std::optional<pack::Pcm> decodeMp3(const std::string& mp3, std::string& error) {
    const auto mpg123 = pack::findProgram("mpg123");
    if (!mpg123) {
        error = "mpg123 is not installed (Debian package 'mpg123')";
        return std::nullopt;
    }
    static int serial = 0;
    const std::string wav = "/tmp/pipfruit-decoded-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".wav";
    const auto r = pack::runProgram(*mpg123, {"--quiet", "--gapless", "--mono", "-w", wav, mp3});
    std::optional<pack::Pcm> pcm;
    if (r.ok) pcm = pack::readWav(wav, error);
    else error = r.error;
    ::unlink(wav.c_str());
    return pcm;
}

}  // namespace packtest
