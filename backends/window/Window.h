#pragma once
// The desktop backend: a window with drawing, mouse and touch input and sound
// through SDL2, and PNG screenshots drawn without a display. Nothing of SDL
// shows through this header.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Geometry.h"

namespace eng {
class Scene;
}

namespace win {

// False, with the reason, when no window can be opened here.
bool displayAvailable(std::string& why);

// The mixer as the engine's sound device; nullptr (logged once) without a
// sound device, and the game goes on silently.
std::unique_ptr<eng::AudioDevice> openAudio();

// Draws the scene as the window would show it on a surface of that size and
// writes it to a PNG file.
bool screenshot(eng::Scene* scene, eng::Size surface, const std::string& path, std::string& error);

// What the host does when the app leaves the screen and comes back.
struct Lifecycle {
    std::function<void()> background, foreground;
};

// Who draws the window's frames: SDL's renderer on a graphics card (gpu),
// our own rasteriser (own), or whichever suits the machine (auto: own when
// SDL's renderer has no graphics card behind it).
enum class Renderer { Auto, Gpu, Own };

struct WindowSettings {
    static constexpr std::size_t kDefaultPictureBudgetMiB = 24;

    eng::Size surface{1024, 768};  // the layout's; the first window fits it inside the screen
    bool fullScreen = false;       // F11 and Alt+Enter toggle it
    std::string icon;              // the window's picture, an asset file name; none: SDL's
    Renderer renderer = Renderer::Auto;
    bool stats = false;  // a JSON line a second on standard error
    std::size_t pictureBudgetMiB = kDefaultPictureBudgetMiB;  // decoded pictures kept
};

// Opens a resizable window of the surface size (scaled down to fit the
// screen it opens on), tells the director the surface it is laid out for,
// calls launch, then runs frames on real time until the window closes. At
// any later size the game keeps the surface's shape, centred. Returns the
// exit status.
int runWindow(const WindowSettings& settings, const Lifecycle& lifecycle, const std::function<void()>& launch);

}  // namespace win
