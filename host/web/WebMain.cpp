// The game in a browser page: drawn by our own rasteriser into a pixel
// buffer the page puts on its canvas, on the browser's frames and real time,
// with the page's touches, keys, visibility and storage. The page's script
// (backends/web/site/pipfruit-page.js) sizes the canvas and forwards what
// the browser tells it; `pipfruitControl(line)` answers control-protocol
// lines.
// With `time=virtual` in the query the page runs as the headless runtime
// does instead: no frames of its own, no sound, no input but control lines,
// and the frame drawn after each line, so its pixels can be set beside a
// native screenshot taken after the same lines.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameLauncher.h"
#include "backends/control/HeadlessRuntime.h"
#include "backends/draw/SceneGate.h"
#include "backends/draw/Viewport.h"
#include "backends/web/CanvasFrame.h"
#include "backends/web/WebAudio.h"
#include "backends/web/WebStorage.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Pictures.h"
#include "engine/Store.h"
#include "host/Analytics.h"
#include "host/HostOperations.h"
#include "host/Language.h"
#include "host/Options.h"

namespace {

constexpr float kLongestFrame = 1.0f / 15;  // as the window: slow frames slow the game down
constexpr const char* kPack = "/pack";
// Analytics stay in the browser, beside the store.
constexpr const char* kEventsFile = "events.jsonl";

EM_JS(double, jsNow, (), { return performance.now() / 1000; });
// What each drawn frame cost: the game's update and drawing, then the canvas.
EM_JS(void, jsFrameCost, (double frameMs, double showMs), { pipfruitPage.frameCost(frameMs, showMs); });
EM_JS(void, jsFailed, (const char* why), { pipfruitPage.failed(UTF8ToString(why)); });
// Whether the files a screen needs have come; if not, they are sent for first.
EM_JS(int, jsScreenReady, (const char* screen), { return pipfruitPack.ready(UTF8ToString(screen)) ? 1 : 0; });
// Whether a file of the pack is still on its way (its bundle has not come yet).
EM_JS(int, jsFileComing, (const char* path), { return pipfruitPack.coming(UTF8ToString(path)) ? 1 : 0; });

// The browser's one touch, from the first finger down or the mouse, until it lifts.
class Pointer {
public:
    enum class Kind { None, Mouse, Finger };
    bool begin(Kind kind, long id) {
        if (kind_ != Kind::None) return false;
        kind_ = kind;
        id_ = id;
        return true;
    }
    bool owns(Kind kind, long id) const { return kind_ == kind && id_ == id; }
    bool held() const { return kind_ != Kind::None; }
    void release() { kind_ = Kind::None; }

private:
    Kind kind_ = Kind::None;
    long id_ = 0;
};

struct Page {
    std::unique_ptr<host::HostOperations> hostSide;  // outlives the runtime that asks it
    std::unique_ptr<headless::HeadlessRuntime> runtime;
    std::unique_ptr<web::CanvasFrame> canvas;
    std::unique_ptr<web::StoreMirror> store;
    // A new scene's pictures decoded a slice a frame while the old one goes on.
    win::SceneGate gate{win::SceneGate::Decoding::InSlices, [] { return uint64_t(emscripten_get_now()); }};
    Pointer pointer;
    eng::Vec2 lastPixel{};
    bool hidden = false;
    bool drew = false;
    bool virtualTime = false;
    double last = 0;
    std::string answer;  // the last control answer, kept for the page to read
};

Page& page() {
    static Page p;
    return p;
}

// A touch at a canvas pixel, through the play area's place on the canvas. One
// begun beside the play area is nobody's (false); one that strays out of it
// goes on along the edge, as at a screen's.
bool touchAt(eng::TouchPhase phase, float pixelX, float pixelY) {
    Page& p = page();
    const win::Viewport view = p.canvas->viewport();
    const std::optional<eng::Vec2> at = view.toDesign({pixelX, pixelY});
    if (phase == eng::TouchPhase::Began && !at) return false;
    p.lastPixel = {pixelX, pixelY};
    const eng::Vec2 design = at.value_or(view.toDesignClamped({pixelX, pixelY}));
    p.runtime->touch(phase, design.x, design.y);
    p.store->mirror();
    return true;
}

void runFrame() {
    Page& p = page();
    const double now = jsNow();
    const float dt = std::min(float(now - p.last), kLongestFrame);
    p.last = now;
    p.drew = false;
    p.runtime->frame(dt);
    if (p.drew) {
        const double drawn = jsNow();
        p.canvas->show();
        jsFrameCost((drawn - now) * 1000, (jsNow() - drawn) * 1000);
    }
    p.store->mirror();
}

// On virtual time: the running scene as it stands, as a screenshot draws it.
void showStill() {
    Page& p = page();
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return;
    p.canvas->draw(scene);
    p.canvas->show();
}

// "real" or "virtual", as the page's `time` query says; empty is real.
std::optional<bool> virtualTimeFrom(const std::string& word) {
    if (word.empty() || word == "real") return false;
    if (word == "virtual") return true;
    return std::nullopt;
}

void launchGame() {
    gameStartEntry();
    gameLauncher()->applicationDidFinishLaunching();
}

}  // namespace

extern "C" {

// Pixels of the page's canvas; the finger or mouse in those pixels. The game
// keeps the layout it launched with; only the play area's place changes.
EMSCRIPTEN_KEEPALIVE void pipfruit_resize(int width, int height) {
    if (page().canvas) page().canvas->resize(width, height);
}

// phase: 0 began, 1 moved, 2 ended, 3 cancelled; kind: 1 mouse, 2 finger.
EMSCRIPTEN_KEEPALIVE void pipfruit_pointer(int phase, int kind, long id, float x, float y) {
    Page& p = page();
    if (!p.runtime || p.virtualTime) return;
    const auto k = static_cast<Pointer::Kind>(kind);
    switch (phase) {
        case 0:
            if (p.pointer.begin(k, id) && !touchAt(eng::TouchPhase::Began, x, y)) p.pointer.release();
            break;
        case 1:
            if (p.pointer.owns(k, id)) touchAt(eng::TouchPhase::Moved, x, y);
            break;
        default:
            if (!p.pointer.owns(k, id)) break;
            p.pointer.release();
            touchAt(phase == 2 ? eng::TouchPhase::Ended : eng::TouchPhase::Cancelled, x, y);
            break;
    }
}

EMSCRIPTEN_KEEPALIVE void pipfruit_back(int pressed) {
    if (page().runtime && !page().virtualTime) page().runtime->backKey(pressed != 0);
}

EMSCRIPTEN_KEEPALIVE void pipfruit_visible(int visible) {
    Page& p = page();
    if (!p.runtime || p.virtualTime || p.hidden == !visible) return;
    p.hidden = !visible;
    if (p.hidden) {
        // A finger held while the page goes never lifts for us.
        if (p.pointer.held()) {
            p.pointer.release();
            touchAt(eng::TouchPhase::Cancelled, p.lastPixel.x, p.lastPixel.y);
        }
        p.runtime->background();
    } else {
        p.runtime->foreground();
    }
    p.store->mirror();
}

// A bundle of the pack came: music asked for before its file was here starts.
EMSCRIPTEN_KEEPALIVE void pipfruit_files_arrived() {
    if (page().runtime) eng::Audio::instance().filesArrived();
}

EMSCRIPTEN_KEEPALIVE const char* pipfruit_control(const char* line) {
    Page& p = page();
    if (!p.runtime) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    p.answer = p.runtime->handleLine(line);
    if (p.virtualTime) showStill();
    p.store->mirror();
    return p.answer.c_str();
}

// The URL's query as command-line words and its time; then the surface the
// game is laid out for, and the canvas's pixels; then the game runs.
EMSCRIPTEN_KEEPALIVE int pipfruit_start(const char* queryWords, const char* time, int width, int height,
                                        int canvasWidth, int canvasHeight) {
    std::vector<std::string> args;
    std::string word;
    for (const char* c = queryWords; *c; ++c) {
        if (*c == '\n') {
            args.push_back(word);
            word.clear();
        } else {
            word += *c;
        }
    }
    const host::ParsedOptions parsed = host::parseOptions(args);
    if (!parsed.options) {
        jsFailed(parsed.error.c_str());
        return 0;
    }
    const host::Options& options = *parsed.options;
    const std::optional<bool> virtualTime = virtualTimeFrom(time);
    if (!virtualTime) {
        jsFailed(("time: bad value '" + std::string(time) + "' (want real or virtual)").c_str());
        return 0;
    }

    Page& p = page();
    p.virtualTime = *virtualTime;
    // The page fetched the voices of the language it names, and those only.
    eng::Assets::instance().setSearchPath(host::assetSearchPath({}, kPack, options.language.value_or(host::kEnglish)));
    eng::Assets::instance().setComingCheck([](const std::string& path) { return jsFileComing(path.c_str()) != 0; });
    p.store = std::make_unique<web::StoreMirror>();
    const eng::Size surface{float(width), float(height)};
    p.canvas = std::make_unique<web::CanvasFrame>(canvasWidth, canvasHeight, surface);
    if (!p.canvas->ok()) {
        jsFailed("no memory for the frame");
        return 0;
    }
    // Before the first scene is let in the canvas stays as the page left it.
    eng::Director::instance().setDrawer([](eng::Scene* scene) {
        if (!scene) return;
        Page& pg = page();
        pg.canvas->draw(scene);
        pg.drew = true;
    });

    headless::RuntimeOptions run;
    run.realTime = !p.virtualTime;
    run.surface = surface;
    run.clock = options.clock;
    run.seed = options.seed;
    p.hostSide = std::make_unique<host::HostOperations>(
        host::HostAnswers{options.boardChooser, options.review}, [&p](const std::string& name) {
            static host::EventsFile events(p.store->pathOf(kEventsFile));
            events.append(name);
        });
    run.host = p.hostSide.get();
    run.background = [] {
        if (GameLauncher* game = gameLauncher()) game->applicationDidEnterBackground();
    };
    run.foreground = [] {
        if (GameLauncher* game = gameLauncher()) game->applicationWillEnterForeground();
    };
    run.launch = [&p] {
        eng::Store::instance().open(p.store->path());
        if (!p.virtualTime) eng::Audio::instance().setDevice(web::openWebAudio());
        launchGame();
    };
    p.runtime = std::make_unique<headless::HeadlessRuntime>(run);
    eng::Director::instance().setFilesCheck([](const std::string& screen) { return jsScreenReady(screen.c_str()) != 0; });
    p.store->mirror();
    // On virtual time a scene comes in at once, as in the native headless run.
    if (!p.virtualTime) {
        eng::Director::instance().setSceneGate([](eng::Scene* next) {
            Page& pg = page();
            return pg.gate.readyFor(next, pg.canvas->pictures(), pg.canvas->stampPictures());
        });
    }
    if (p.virtualTime) {
        showStill();
        return 1;
    }
    p.last = jsNow();
    emscripten_set_main_loop(runFrame, 0, false);
    return 1;
}

}  // extern "C"

int main() {
    // The page starts the game once the pack is in and the canvas is sized.
    emscripten_exit_with_live_runtime();
    return 0;
}
