/*
 * Reads skeleton and atlas JSON and checks the SkeletonData that results. parseSkeleton fills the
 * bounds, parts, skins and animations, parseAtlas fills the regions, and both can write into the
 * same object one after the other. Two tables of malformed text check that each refusal names the
 * place and the reason. The skeleton() helper and the constants next to it build most of the
 * skeleton cases, so a case differs from a valid file in one piece.
 */
#include <gtest/gtest.h>

#include "engine/Skeleton.h"
#include "tests/support/Files.h"

namespace {

using testfiles::readTestData;

TEST(SkeletonFile, SampleReadsPartsSkinsAndAnimations) {
    eng::SkeletonData data;
    std::string error;
    ASSERT_TRUE(eng::parseSkeleton(readTestData("Hopper.json"), data, error)) << error;
    EXPECT_EQ(data.bounds, eng::Rect(-40, 0, 80, 160));
    // Has to be an ASSERT, since the lines below index into the parts and would read past the end
    // of a shorter list.
    ASSERT_EQ(data.parts.size(), 3u);
    EXPECT_EQ(data.parts[1].name, "head");
    EXPECT_EQ(data.parts[1].parent, "body");
    EXPECT_EQ(data.parts[1].region, "head");  // from the Default skin
    EXPECT_FLOAT_EQ(data.parts[1].y, 60);
    EXPECT_FLOAT_EQ(data.parts[2].anchorY, 0);
    EXPECT_FLOAT_EQ(data.parts[0].anchorX, 0.5f);  // default anchor
    // A skin maps a part's name to the region it shows. A missing entry makes at() throw, which
    // fails the test instead of adding an empty entry as operator[] would.
    EXPECT_EQ(data.skins.at("Party").at("hat"), "party_hat");
    ASSERT_EQ(data.animations.size(), 3u);
    const eng::SkeletonAnimation& idle = data.animations.at("Idle_EB");
    EXPECT_FLOAT_EQ(idle.duration, 1.6f);
    const auto& keys = idle.tracks.at("body");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_FLOAT_EQ(keys[1].y, 4);
    EXPECT_FLOAT_EQ(keys[1].sy, 1.03f);
    // The neutral value differs by kind: a factor left out as 0 would make the part vanish, and an
    // offset left out as 1 would shift it.
    EXPECT_FLOAT_EQ(keys[1].sx, 1);  // missing factors are 1
    EXPECT_FLOAT_EQ(keys[2].y, 0);   // missing offsets are 0
}

TEST(SkeletonFile, SampleAtlasReadsRegions) {
    eng::SkeletonData data;
    std::string error;
    ASSERT_TRUE(eng::parseAtlas(readTestData("Hopper.atlas"), data, error)) << error;
    ASSERT_EQ(data.regions.size(), 4u);
    // The atlas names its picture once for the whole file, and each region carries its own copy of
    // that name.
    EXPECT_EQ(data.regions.at("head").picture, "Hopper_atlas.png");
    EXPECT_EQ(data.regions.at("head").rect, eng::Rect(64, 0, 48, 48));
}

TEST(SkeletonFile, AtlasAndSkeletonCanBeReadInEitherOrder) {
    eng::SkeletonData data;
    std::string error;
    ASSERT_TRUE(eng::parseAtlas(readTestData("Hopper.atlas"), data, error)) << error;
    ASSERT_TRUE(eng::parseSkeleton(readTestData("Hopper.json"), data, error)) << error;
    // The regions have to outlast the skeleton's parse, so parseSkeleton may replace only its own
    // fields and not the whole object.
    EXPECT_EQ(data.regions.size(), 4u);
    EXPECT_EQ(data.parts.size(), 3u);
}

// A minimal skeleton with one replaced piece.
std::string skeleton(const std::string& bounds, const std::string& parts, const std::string& rest = "") {
    // Anything passed as rest has to bring its own leading comma, as in the skins and animations
    // cases.
    return "{\"bounds\": " + bounds + ", \"parts\": " + parts + rest + "}";
}
const std::string kBounds = "[0, 0, 10, 10]";
// The cases count on these names: arm exists and leg does not. These two strings must also stay
// above the table, because objects in one source file are initialised in the order they are
// written.
const std::string kParts = R"([{"name": "body"}, {"name": "arm", "parent": "body"}])";

struct Malformed {
    std::string text;
    const char* reason;
};

// The reasons contain the path to the bad value, such as parts[0].x. A parent has to be an earlier
// part, which rules out a part that is its own parent and any longer loop. Key times may neither
// fall, as 0.5 then 0.2 does, nor pass the duration, as 2 does in an animation of length 1. A
// number like 1e999 already fails in the JSON reader, hence its different message.
const Malformed kMalformedSkeletons[] = {
    {"", "not JSON"},
    {"{\"bounds\": [0, 0, 1, 1], ", "not JSON"},
    {"[1, 2]", "the skeleton is not an object"},
    {R"({"parts": []})", "needs bounds"},
    {skeleton("[0, 0, 10]", kParts), "bounds needs an array of 4"},
    {skeleton("[0, 0, -1, 10]", kParts), "negative size"},
    {skeleton("[0, 0, \"10\", 10]", kParts), "bounds[2] is not a number"},
    {skeleton("[0, 0, 1e999, 10]", kParts), "not JSON"},
    {R"({"bounds": [0, 0, 1, 1]})", "needs an array of parts"},
    {skeleton(kBounds, R"([{"parent": ""}])"), "parts[0] needs a name"},
    {skeleton(kBounds, R"([{"name": 3}])"), "parts[0].name is not a string"},
    {skeleton(kBounds, R"([{"name": "a"}, {"name": "a"}])"), "parts[1] has an empty or repeated name"},
    {skeleton(kBounds, R"([{"name": "arm", "parent": "body"}, {"name": "body"}])"),
     "parent 'body' is not an earlier part"},
    {skeleton(kBounds, R"([{"name": "arm", "parent": "arm"}])"), "parent 'arm' is not an earlier part"},
    {skeleton(kBounds, R"([{"name": "a", "x": "1"}])"), "parts[0].x is not a number"},
    {skeleton(kBounds, R"([{"name": "a", "anchor": [0.5]}])"), "parts[0].anchor needs an array of 2"},
    {skeleton(kBounds, kParts, R"(, "skins": {"Default": {"leg": "r"}})"), "skins.Default.leg names no part"},
    {skeleton(kBounds, kParts, R"(, "skins": {"Default": {"arm": 4}})"), "skins.Default.arm is not a string"},
    {skeleton(kBounds, kParts, R"(, "skins": [])"), "skins is not an object"},
    {skeleton(kBounds, kParts, R"(, "animations": {"Idle": {"tracks": {}}})"), "animations.Idle needs a duration"},
    {skeleton(kBounds, kParts, R"(, "animations": {"Idle": {"duration": 0}})"), "duration must be above 0"},
    {skeleton(kBounds, kParts, R"(, "animations": {"Idle": {"duration": 1, "tracks": {"leg": []}}})"),
     "animations.Idle.tracks.leg names no part"},
    {skeleton(kBounds, kParts, R"(, "animations": {"Idle": {"duration": 1, "tracks": {"arm": [{"x": 1}]}}})"),
     "tracks.arm[0] needs a time t"},
    {skeleton(kBounds, kParts,
              R"(, "animations": {"Idle": {"duration": 1, "tracks": {"arm": [{"t": 0.5}, {"t": 0.2}]}}})"),
     "key times must rise within 0..duration"},
    {skeleton(kBounds, kParts, R"(, "animations": {"Idle": {"duration": 1, "tracks": {"arm": [{"t": 2}]}}})"),
     "key times must rise within 0..duration"},
    {skeleton(kBounds, kParts, R"(, "animations": {"Idle": {"duration": 1, "tracks": {"arm": {"t": 0}}}})"),
     "tracks.arm is not an array"},
};

TEST(SkeletonFile, MalformedSkeletonsAreRejectedWithAReason) {
    for (const Malformed& m : kMalformedSkeletons) {
        eng::SkeletonData data;
        // Bounds that no case contains, so a parser that stores the bounds before it finds a later
        // error in the parts or skins is caught.
        data.bounds = {1, 2, 3, 4};
        std::string error;
        EXPECT_FALSE(eng::parseSkeleton(m.text, data, error)) << m.text;
        EXPECT_NE(error.find(m.reason), std::string::npos) << "got '" << error << "' for " << m.text;
        EXPECT_EQ(data.bounds, eng::Rect(1, 2, 3, 4)) << "a rejected file changed the data: " << m.text;
    }
}

// The picture is needed even when there are no regions, and a region needs four numbers, the last
// two being sizes that may not be negative.
const Malformed kMalformedAtlases[] = {
    {"{", "not JSON"},
    {R"({"regions": {}})", "needs a picture"},
    {R"({"picture": 1, "regions": {}})", "picture is not a string"},
    {R"({"picture": "a.png"})", "needs an object of regions"},
    {R"({"picture": "a.png", "regions": []})", "regions is not an object"},
    {R"({"picture": "a.png", "regions": {"r": [0, 0, 1]}})", "regions.r needs an array of 4"},
    {R"({"picture": "a.png", "regions": {"r": [0, 0, 1, -2]}})", "regions.r has a negative size"},
};

TEST(SkeletonFile, MalformedAtlasesAreRejectedWithAReason) {
    for (const Malformed& m : kMalformedAtlases) {
        eng::SkeletonData data;
        std::string error;
        EXPECT_FALSE(eng::parseAtlas(m.text, data, error)) << m.text;
        EXPECT_NE(error.find(m.reason), std::string::npos) << "got '" << error << "' for " << m.text;
        // The data starts without regions, so one stored ahead of its size check would show up
        // here.
        EXPECT_TRUE(data.regions.empty());
    }
}

TEST(SkeletonFile, DeeplyNestedJsonIsRejectedNotOverflowed) {
    // The brackets balance, so this is well-formed JSON and a reader cannot refuse it as a syntax
    // error before it has gone deep. One that recursed without limit would overflow the stack and
    // end the whole test program, not just this case.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    eng::SkeletonData data;
    std::string error;
    EXPECT_FALSE(eng::parseSkeleton(deep, data, error));
    EXPECT_FALSE(eng::parseAtlas(deep, data, error));
}

}  // namespace
