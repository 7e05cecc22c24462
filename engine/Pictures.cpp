/*
 * Finds asset files in an ordered list of folders and learns a picture's size and drawn box from
 * its bytes, without decoding the image. A request to Pictures resolves the name through Assets,
 * reads the file on first use, checks the header and keeps the outcome under the resolved path,
 * failures included. Names that fail go to reportMissing, which logs and traces them once until
 * resetReports. The header readers compare the bytes left with what they need before reading, so a
 * file cut short gives no value.
 */
#include "engine/Pictures.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// Asset names are relative and stay inside their folder.
bool staysInside(const std::string& file) {
    // An embedded zero byte would end the name early once it reaches the system as a C string, so
    // the file opened would not be the one checked here.
    if (file.empty() || file.find('\0') != std::string::npos) return false;
    const fs::path path(file);
    if (path.has_root_path()) return false;
    // Compares whole path parts, so "a/../b" is refused while a name such as "a..b" passes.
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

}  // namespace

Assets& Assets::instance() {
    // Allocated once and not deleted, so it remains usable while other static objects are
    // destroyed at exit.
    static auto* assets = new Assets();
    return *assets;
}

void Assets::setSearchPath(std::vector<std::string> folders) { folders_ = std::move(folders); }

// Folders are tried in order and the first that holds the file wins, so an earlier folder
// overrides a later one.
std::optional<std::string> Assets::resolve(const std::string& file) const {
    if (!staysInside(file)) return std::nullopt;
    // The observer hears of a name before the search, so it also learns of files that are not
    // found, but not of names refused above.
    if (observer_) observer_(file);
    for (const std::string& folder : folders_) {
        const fs::path full = fs::path(folder) / file;
        // The overload with an error code does not throw for a folder that cannot be read; the
        // search just goes on to the next.
        std::error_code error;
        if (fs::is_regular_file(full, error)) return full.string();
    }
    return std::nullopt;
}

std::optional<std::string> Assets::readText(const std::string& file) const {
    const auto path = resolve(file);
    return path ? readFile(*path) : std::nullopt;
}

// Asks about the file's place in each search folder, since it may arrive in any of them. Without a
// callback nothing is coming.
bool Assets::isComing(const std::string& file) const {
    if (!coming_ || !staysInside(file)) return false;
    return std::any_of(folders_.begin(), folders_.end(),
                       [&](const std::string& folder) { return coming_((fs::path(folder) / file).string()); });
}

void Assets::reportMissing(const std::string& file, const std::string& why) {
    // A file still on its way is not recorded, so a later call can report it if it then fails.
    if (reported_.count(file) || isComing(file)) return;
    reported_.insert(file);
    log(kLogWarn, "assets", file + ": " + why);
    trace().missingAsset(file);
}

void Assets::resetReports() { reported_.clear(); }

// --- picture headers ------------------------------------------------------------

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    // Each byte is widened before the shift; as a plain int, a first byte of 0x80 or more would be
    // shifted into the sign bit. The bytes 00 00 01 00 give 256.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
unsigned bigEndian16(const unsigned char* p) { return unsigned(p[0]) << 8 | unsigned(p[1]); }

// PNG: the signature, then the IHDR chunk with width and height first.
std::optional<Size> pngSize(const unsigned char* data, std::size_t n) {
    constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test must come first: the height read below ends at byte 23.
    if (n < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), data)) return std::nullopt;
    // The chunk's length is at byte 8 and its type at 12. The body must have at least 8 bytes to
    // hold the width and height.
    if (bigEndian32(data + 8) < 8 || std::string_view(reinterpret_cast<const char*>(data + 12), 4) != "IHDR")
        return std::nullopt;
    const uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    // The PNG standard limits both sides to this value.
    constexpr uint32_t kMax = 0x7FFFFFFF;
    if (w == 0 || h == 0 || w > kMax || h > kMax) return std::nullopt;
    return Size{float(w), float(h)};
}

// JPEG: walk the marker segments up to a start-of-frame (SOF0..SOF15 except
// DHT, JPG and DAC), which holds height then width.
std::optional<Size> jpegSize(const unsigned char* data, std::size_t n) {
    if (n < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
    // From here on, `at` stands at the start of a marker on every pass.
    std::size_t at = 2;
    while (at < n) {
        if (data[at] != 0xFF) return std::nullopt;
        while (at < n && data[at] == 0xFF) ++at;  // fill bytes
        if (at >= n) return std::nullopt;
        const unsigned marker = data[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
        if (n - at < 2) return std::nullopt;
        const std::size_t length = bigEndian16(data + at);
        // The length includes its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Length, precision, height, width: the rest of the frame is not needed.
            if (length < 7 || n - at < 7) return std::nullopt;
            // After two bytes of length and one of precision, the height is at offset 3 and the
            // width at 5: 03 00 04 00 there means 768 high and 1024 wide.
            const unsigned h = bigEndian16(data + at + 3), w = bigEndian16(data + at + 5);
            if (w == 0 || h == 0) return std::nullopt;
            return Size{float(w), float(h)};
        }
        if (n - at < length) return std::nullopt;
        // Skips the segment's body, since its length counts from `at`, and lands on the next
        // marker.
        at += length;
    }
    return std::nullopt;
}

// A chunk's text "left bottom width height": four whole numbers, each
// separated by one space, nothing else.
std::optional<Rect> boxFromText(std::string_view text) {
    std::array<long, 4> v{};
    std::size_t at = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
        if (k > 0 && (at >= text.size() || text[at++] != ' ')) return std::nullopt;
        const std::size_t start = at;
        // At most nine digits are taken, so the sum fits even a 32-bit long. A tenth digit then
        // fails the test for a space or for the end of the text.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 9)
            v[k] = v[k] * 10 + (text[at++] - '0');
        // Refuses a missing number, as after two spaces in a row, and also any sign.
        if (at == start) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return Rect{float(v[0]), float(v[1]), float(v[2]), float(v[3])};
}

}  // namespace

// Passes each chunk to `visit` until it returns false or IEND has been seen, and then returns
// true. False means that the data ran out or a chunk claimed more bytes than remain. The body is a
// view into `data`, not a copy, and the CRC is not checked.
bool walkPngChunks(const unsigned char* data, std::size_t n,
                   const std::function<bool(std::string_view type, std::string_view body)>& visit) {
    // The signature is skipped, not checked; drawnBoxFromPng checks it through pngSize before
    // walking.
    constexpr std::size_t kSignature = 8;
    // Each chunk: its length, its type, its data, a CRC.
    for (std::size_t at = kSignature; n >= at && n - at >= 12;) {
        const std::size_t length = bigEndian32(data + at);
        // The loop condition guarantees 12 bytes, so this subtraction cannot wrap, whereas adding
        // 12 to a huge length might.
        if (length > n - at - 12) return false;
        const std::string_view type(reinterpret_cast<const char*>(data + at + 4), 4);
        if (!visit(type, std::string_view(reinterpret_cast<const char*>(data + at + 8), length))) return true;
        if (type == "IEND") return true;
        // The 12 covers length, type and CRC: a 13-byte IHDR starting at byte 8 puts the next
        // chunk at 33.
        at += length + 12;
    }
    return false;
}

std::optional<Rect> drawnBoxFromPng(const unsigned char* data, std::size_t n) {
    const auto canvas = data ? pngSize(data, n) : std::nullopt;
    if (!canvas) return std::nullopt;
    // The explicit 6 keeps the zero byte that ends a tEXt keyword. Without it the view would stop
    // at "drawn", and longer keywords beginning that way would match too.
    constexpr std::string_view kKeyword{"drawn\0", 6};
    std::optional<Rect> found;
    // The walk's result is not needed: damage after the note does not undo a box already found.
    walkPngChunks(data, n, [&](std::string_view type, std::string_view body) {
        if (type == "IDAT" || type == "IEND") return false;  // the note comes before the image
        if (type != "tEXt" || body.substr(0, kKeyword.size()) != kKeyword) return true;
        const auto box = boxFromText(body.substr(kKeyword.size()));
        // An empty box, or one reaching past the canvas, is dropped. The walk stops either way, so
        // the first note with this keyword decides.
        if (box && box->size.width > 0 && box->size.height > 0 && box->maxX() <= canvas->width &&
            box->maxY() <= canvas->height)
            found = box;
        return false;
    });
    return found;
}

std::optional<Size> pictureSizeFromHeader(const unsigned char* data, std::size_t n) {
    if (!data) return std::nullopt;
    if (auto png = pngSize(data, n)) return png;
    return jpegSize(data, n);
}

std::optional<Size> usablePictureSize(const unsigned char* data, std::size_t n, std::string& why) {
    const auto size = pictureSizeFromHeader(data, n);
    if (!size) {
        why = "not a readable PNG or JPEG picture";
        return std::nullopt;
    }
    // Multiplied as doubles, which hold the product of two large sides more exactly than floats.
    // Both limits apply, since two permitted sides can still give too many pixels.
    const double pixels = double(size->width) * double(size->height);
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide || pixels > kMaxPicturePixels) {
        why = "picture of " + std::to_string(long(size->width)) + " x " + std::to_string(long(size->height)) +
              " pixels is larger than the game takes";
        return std::nullopt;
    }
    return size;
}

// --- picture cache --------------------------------------------------------------

Pictures& Pictures::instance() {
    static auto* pictures = new Pictures();
    return *pictures;
}

// Null means that the name did not resolve. A file that was found but cannot be used gives a
// header with no size and the reason in `why`.
const Pictures::Header* Pictures::header(const std::string& file) {
    const auto path = Assets::instance().resolve(file);
    if (!path) {
        Assets::instance().reportMissing(file, "no such picture");
        return nullptr;
    }
    // Keyed by the resolved path, so a name that resolves to another folder after a change of
    // search path gets its own entry.
    auto cached = byPath_.find(*path);
    if (cached == byPath_.end()) {
        Header header;
        if (const auto bytes = readFile(*path)) {
            const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
            header.size = usablePictureSize(data, bytes->size(), header.why);
            // Without a valid note the whole picture counts as drawn; this covers JPEG files too,
            // which drawnBoxFromPng refuses.
            if (header.size)
                header.drawn = drawnBoxFromPng(data, bytes->size())
                                   .value_or(Rect{0, 0, header.size->width, header.size->height});
        } else {
            header.why = "cannot read the picture";
        }
        // Failures are stored as well, so a bad file is not read again until clear().
        cached = byPath_.emplace(*path, std::move(header)).first;
    }
    // Runs on cached failures too, so they are reported again after resetReports.
    if (!cached->second.size) Assets::instance().reportMissing(file, cached->second.why);
    // Points into the cache, so it must not be kept across clear().
    return &cached->second;
}

std::optional<Size> Pictures::size(const std::string& file) {
    const Header* found = header(file);
    return found ? found->size : std::nullopt;
}

std::optional<Rect> Pictures::drawnBox(const std::string& file) {
    const Header* found = header(file);
    return found ? found->drawn : std::nullopt;
}

void Pictures::clear() { byPath_.clear(); }

}  // namespace eng
