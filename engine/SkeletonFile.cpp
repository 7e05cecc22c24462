// Readers of our skeleton and atlas files (docs/engine.md).
#include <array>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Skeleton.h"

namespace eng {

namespace {

using json = nlohmann::json;

// A reader fills one structure and keeps the first problem it meets.
class Reader {
public:
    // Only a reference is held, so the string must outlive the reader.
    explicit Reader(std::string& error) : error_(error) {}

    // Returns false so that a caller can report and leave in one statement. Each call overwrites
    // the text; the first problem survives because callers stop at the first false.
    bool fail(const std::string& what) {
        error_ = what;
        return false;
    }

    // An optional number: absent leaves `out` as it is.
    bool optionalNumber(const json& object, const char* key, float& out, const std::string& where) {
        // Only a missing key counts as absent. A key that is there with null goes on to number and
        // fails.
        const auto it = object.find(key);
        if (it == object.end()) return true;
        return number(*it, out, where + "." + key);
    }

    bool number(const json& value, float& out, const std::string& where) {
        if (!value.is_number()) return fail(where + " is not a number");
        const double d = value.get<double>();
        // Checked as a double before the cast, because a value such as 1e39 is finite here but
        // does not fit a float.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return fail(where + " is out of range");
        out = static_cast<float>(d);
        return true;
    }

    template <std::size_t N>
    bool numbers(const json& value, std::array<float, N>& out, const std::string& where) {
        // The length must match exactly; extra numbers are an error too. A failure part way leaves
        // the earlier entries of out written, so callers read into a local array and copy from it
        // only on success.
        if (!value.is_array() || value.size() != N) {
            return fail(where + " needs an array of " + std::to_string(N) + " numbers");
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (!number(value[i], out[i], where + "[" + std::to_string(i) + "]")) return false;
        }
        return true;
    }

    bool object(const json& value, const std::string& where) {
        return value.is_object() || fail(where + " is not an object");
    }

    bool text(const json& value, std::string& out, const std::string& where) {
        if (!value.is_string()) return fail(where + " is not a string");
        out = value.get<std::string>();
        return true;
    }

private:
    std::string& error_;
};

bool parseJson(const std::string& text, json& out, std::string& error) {
    // The parser reports bad text by throwing. The exception is turned into an error string here,
    // so the callers only deal with true and false.
    try {
        out = json::parse(text);
        return true;
    } catch (const json::exception& e) {
        error = std::string("not JSON: ") + e.what();
        return false;
    }
}

bool readRect(Reader& r, const json& value, Rect& out, const std::string& where) {
    std::array<float, 4> xywh{};
    if (!r.numbers(value, xywh, where)) return false;
    // A width or height of 0 passes, and x and y may be negative: [-10, 5, 0, 8] is accepted, [0,
    // 0, -1, 8] is not.
    if (xywh[2] < 0 || xywh[3] < 0) return r.fail(where + " has a negative size");
    out = {xywh[0], xywh[1], xywh[2], xywh[3]};
    return true;
}

// earlier holds the names of the parts read before this one. Fields the file leaves out keep the
// defaults that part came with.
bool readPart(Reader& r, const json& value, const std::set<std::string>& earlier, SkeletonPart& part,
              const std::string& where) {
    if (!r.object(value, where)) return false;
    const auto name = value.find("name");
    if (name == value.end()) return r.fail(where + " needs a name");
    if (!r.text(*name, part.name, where + ".name")) return false;
    // Skins, tracks and parents refer to parts by name, so a name must be unique. An empty one
    // could not be told from the empty parent that stands for the root.
    if (part.name.empty() || earlier.count(part.name)) {
        return r.fail(where + " has an empty or repeated name");
    }
    if (const auto parent = value.find("parent"); parent != value.end()) {
        if (!r.text(*parent, part.parent, where + ".parent")) return false;
        // Parents come first, so a pose is built in one pass and never loops.
        if (!part.parent.empty() && !earlier.count(part.parent)) {
            return r.fail(where + ": parent '" + part.parent + "' is not an earlier part");
        }
    }
    if (!r.optionalNumber(value, "x", part.x, where) || !r.optionalNumber(value, "y", part.y, where) ||
        !r.optionalNumber(value, "rot", part.rot, where) ||
        !r.optionalNumber(value, "sx", part.sx, where) ||
        !r.optionalNumber(value, "sy", part.sy, where)) {
        return false;
    }
    // Without an anchor the middle, 0.5 and 0.5, stays. Values outside 0 to 1 are accepted and put
    // the anchor outside the region.
    if (const auto anchor = value.find("anchor"); anchor != value.end()) {
        std::array<float, 2> a{};
        if (!r.numbers(*anchor, a, where + ".anchor")) return false;
        part.anchorX = a[0];
        part.anchorY = a[1];
    }
    return true;
}

// Only the time is required. A field left out takes its neutral value, 0 or scale 1, and not the
// value of the key before: x 10 followed by a key without x moves back to 0.
bool readKey(Reader& r, const json& value, SkeletonKey& key, const std::string& where) {
    if (!r.object(value, where)) return false;
    const auto t = value.find("t");
    if (t == value.end()) return r.fail(where + " needs a time t");
    return r.number(*t, key.t, where + ".t") && r.optionalNumber(value, "x", key.x, where) &&
           r.optionalNumber(value, "y", key.y, where) &&
           r.optionalNumber(value, "rot", key.rot, where) &&
           r.optionalNumber(value, "sx", key.sx, where) &&
           r.optionalNumber(value, "sy", key.sy, where);
}

bool readAnimation(Reader& r, const json& value, const std::set<std::string>& parts,
                   SkeletonAnimation& animation, const std::string& where) {
    if (!r.object(value, where)) return false;
    const auto duration = value.find("duration");
    if (duration == value.end()) return r.fail(where + " needs a duration");
    if (!r.number(*duration, animation.duration, where + ".duration")) return false;
    // Playback divides by the duration, so 0 must not get through. The test looks at the float, so
    // a tiny number such as 1e-60, which turns into 0 in the conversion, is turned down as well.
    if (!(animation.duration > 0)) return r.fail(where + ".duration must be above 0");
    const auto tracks = value.find("tracks");
    // An animation without tracks is valid: it holds the rest pose for its duration.
    if (tracks == value.end()) return true;
    if (!r.object(*tracks, where + ".tracks")) return false;
    for (const auto& [partName, keys] : tracks->items()) {
        const std::string at = where + ".tracks." + partName;
        if (!parts.count(partName)) return r.fail(at + " names no part");
        if (!keys.is_array()) return r.fail(at + " is not an array");
        // Made before the keys are read, so an empty array leaves an empty track, which plays as
        // the rest pose.
        std::vector<SkeletonKey>& track = animation.tracks[partName];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            SkeletonKey key;
            if (!readKey(r, keys[i], key, at + "[" + std::to_string(i) + "]")) return false;
            // Sampling searches the keys by time and needs them sorted. Equal times pass and make
            // a jump: 0, 1, 1 is accepted, 0, 1, 0.5 is not. The first key may come later than 0.
            const float earliest = track.empty() ? 0 : track.back().t;
            if (key.t < earliest || key.t > animation.duration) {
                return r.fail(at + ": key times must rise within 0..duration");
            }
            track.push_back(key);
        }
    }
    return true;
}

}  // namespace

// Everything is read into a local structure and moved to out at the end, so a file that fails
// leaves out as it was. Parts must be read before skins and animations, whose part names are
// checked against them.
bool parseSkeleton(const std::string& text, SkeletonData& out, std::string& error) {
    json doc;
    if (!parseJson(text, doc, error)) return false;
    Reader r(error);
    if (!r.object(doc, "the skeleton")) return false;
    SkeletonData data;
    const auto bounds = doc.find("bounds");
    if (bounds == doc.end()) return r.fail("the skeleton needs bounds");
    if (!readRect(r, *bounds, data.bounds, "bounds")) return false;

    const auto parts = doc.find("parts");
    if (parts == doc.end() || !parts->is_array()) return r.fail("the skeleton needs an array of parts");
    // Grows with each part, so readPart sees only earlier names, which keeps parents ahead of
    // their children. After the loop it holds all of them, for the checks on skins and tracks.
    std::set<std::string> names;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        SkeletonPart part;
        if (!readPart(r, (*parts)[i], names, part, "parts[" + std::to_string(i) + "]")) return false;
        names.insert(part.name);
        data.parts.push_back(std::move(part));
    }

    if (const auto skins = doc.find("skins"); skins != doc.end()) {
        if (!r.object(*skins, "skins")) return false;
        for (const auto& [skinName, skin] : skins->items()) {
            const std::string where = "skins." + skinName;
            if (!r.object(skin, where)) return false;
            // Entered even when the skin lists no parts, so an empty skin still exists and can be
            // chosen. Region names are only stored here, since the atlas may not have been read
            // yet.
            auto& regions = data.skins[skinName];
            for (const auto& [partName, region] : skin.items()) {
                if (!names.count(partName)) return r.fail(where + "." + partName + " names no part");
                if (!r.text(region, regions[partName], where + "." + partName)) return false;
            }
        }
    }
    // part.region is filled from the skin named Default alone. A part which that skin leaves out,
    // or a file without that skin, keeps an empty region.
    if (const auto skin = data.skins.find("Default"); skin != data.skins.end()) {
        for (SkeletonPart& part : data.parts) {
            if (const auto region = skin->second.find(part.name); region != skin->second.end()) {
                part.region = region->second;
            }
        }
    }

    if (const auto animations = doc.find("animations"); animations != doc.end()) {
        if (!r.object(*animations, "animations")) return false;
        for (const auto& [name, animation] : animations->items()) {
            // The entry is created before it is read. If reading fails, it goes away with the
            // local data.
            if (!readAnimation(r, animation, names, data.animations[name], "animations." + name)) {
                return false;
            }
        }
    }
    // Must stay ahead of the next assignment, which replaces the whole of out, regions included.
    data.regions = std::move(out.regions);  // an atlas read earlier stays
    out = std::move(data);
    return true;
}

// Touches nothing in out but regions, and that only after the whole atlas has been read.
bool parseAtlas(const std::string& text, SkeletonData& out, std::string& error) {
    json doc;
    if (!parseJson(text, doc, error)) return false;
    Reader r(error);
    if (!r.object(doc, "the atlas")) return false;
    std::string picture;
    const auto pictureField = doc.find("picture");
    if (pictureField == doc.end()) return r.fail("the atlas needs a picture");
    if (!r.text(*pictureField, picture, "picture")) return false;
    const auto regions = doc.find("regions");
    if (regions == doc.end()) return r.fail("the atlas needs an object of regions");
    if (!r.object(*regions, "regions")) return false;
    std::map<std::string, AtlasRegion> read;
    for (const auto& [name, rect] : regions->items()) {
        AtlasRegion& region = read[name];
        // Each region carries the picture's name, so a posed part can be drawn from its region
        // alone.
        region.picture = picture;
        if (!readRect(r, rect, region.rect, "regions." + name)) return false;
    }
    // Replaces the regions read before; two atlases are not merged.
    out.regions = std::move(read);
    return true;
}

}  // namespace eng
