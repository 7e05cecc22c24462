// After a build, the pack holds every file of the manifest, each one whole
// and of the recorded size, and the engine's readers accept every
// description in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>

#include "assets/generator/Languages.h"
#include "engine/Audio.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "tests/assets/pack_files.h"
#include "tests/assets/pack_mp3.h"

using namespace packtest;

namespace {

// This parses the manifest directly instead of through manifest(), because it needs the error list
// that parseManifest fills. The lower bound on the entry count catches a manifest that parses
// without complaint but has lost most of its lines.
TEST(Pack, ManifestReadsWithoutErrors) {
    std::vector<std::string> errors;
    const auto text = readFileIfThere(PIPFRUIT_MANIFEST);
    ASSERT_TRUE(text);
    const auto entries = pack::parseManifest(*text, errors);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(entries.size(), 600u);
}

TEST(Pack, EveryPictureIsThereWithItsRecordedSize) {
    // Counts the pictures really examined. Without the bound at the end, a manifest with no
    // picture entries would skip every turn of the loop and still pass.
    int checked = 0;
    for (const auto& e : manifest()) {
        if (!pack::isPicture(e.kind)) continue;
        const auto size = packedSize(e.file);
        // ASSERT leaves the whole test at the first unreadable picture, because the size is
        // dereferenced on the next line. The EXPECT checks after it let the loop go on, so one run
        // can report several wrong files.
        ASSERT_TRUE(size) << e.file << " is missing or not a PNG / JPEG";
        EXPECT_EQ(*size, eng::Size(e.width, e.height)) << e.file;
        const auto bytes = readFileIfThere(packPath(e.file));
        // A JPEG stream starts with the bytes FF D8. The comparison with the kind works both ways:
        // a Photo must start with them, and a picture of another kind must not.
        const bool jpeg = bytes->compare(0, 2, "\xFF\xD8") == 0;
        EXPECT_EQ(jpeg, e.kind == pack::Kind::Photo) << e.file << ": the wrong format for its name";
        ++checked;
    }
    EXPECT_GT(checked, 500);
}

TEST(Pack, EverySoundIsAWholeMp3OfAFittingLength) {
    struct Range { double low, high; };
    // The table is also the filter: a kind without a row here is skipped by the loop below. Both
    // ends are allowed, so a voice of exactly 3.0 seconds passes and one of 0.19 fails.
    const std::map<pack::Kind, Range> kLengths{{pack::Kind::Voice, {0.2, 3.0}},
                                                {pack::Kind::Sound, {0.05, 3.0}},
                                                {pack::Kind::Music, {2.0, 8.0}}};
    int checked = 0;
    for (const auto& e : manifest()) {
        const auto range = kLengths.find(e.kind);
        if (range == kLengths.end()) continue;
        const auto bytes = readFileIfThere(packPath(e.file));
        ASSERT_TRUE(bytes) << e.file << " is missing";
        const auto info = walkMp3(*bytes);
        ASSERT_TRUE(info) << e.file << " is not a whole MP3 stream";
        EXPECT_GE(info->seconds, range->second.low) << e.file;
        EXPECT_LE(info->seconds, range->second.high) << e.file;
        ++checked;
    }
    EXPECT_GT(checked, 70);
}

// The engine's limits are far from anything of our own: no picture, sound
// or particle description of the pack meets one, and the engine measures
// each sound as the pack's own reader does.
TEST(Pack, NothingMeetsTheEngineLimits) {
    int checked = 0;
    for (const auto& e : manifest()) {
        const auto bytes = readFileIfThere(packPath(e.file));
        ASSERT_TRUE(bytes) << e.file << " is missing";
        const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
        // Declared inside the loop so that each file starts with an empty reason; text left over
        // from an earlier file would fail the particle check below.
        std::string why;
        if (pack::isPicture(e.kind)) {
            EXPECT_TRUE(eng::usablePictureSize(data, bytes->size(), why)) << e.file << ": " << why;
        } else if (const auto mp3 = walkMp3(*bytes)) {
            const auto seconds = eng::soundSecondsFromFile(data, bytes->size());
            ASSERT_TRUE(seconds) << e.file;
            EXPECT_NEAR(*seconds, mp3->seconds, 0.03) << e.file;
            EXPECT_LE(*seconds, e.kind == pack::Kind::Music ? eng::kMaxMusicSeconds : eng::kMaxEffectSeconds);
            EXPECT_LE(bytes->size(), eng::kMaxSoundBytes) << e.file;
        } else if (e.kind == pack::Kind::Particles) {
            eng::ParticleConfig config;
            ASSERT_TRUE(eng::parseParticlePlist(*bytes, config, why)) << e.file;
            // The verdict is taken from the text in why, not from a return value: an empty text
            // means that nothing in config had to be reduced.
            eng::withinLimits(config, why);
            EXPECT_EQ(why, "") << e.file << " was cut down";
        } else {
            continue;
        }
        ++checked;
    }
    EXPECT_GT(checked, 600);
}

TEST(Pack, EveryParticleDescriptionParsesAndItsPictureIsPacked) {
    int checked = 0;
    for (const auto& e : manifest()) {
        if (e.kind != pack::Kind::Particles) continue;
        const auto text = readFileIfThere(packPath(e.file));
        ASSERT_TRUE(text) << e.file << " is missing";
        eng::ParticleConfig config;
        std::string error;
        ASSERT_TRUE(eng::parseParticlePlist(*text, config, error)) << e.file << ": " << error;
        // The texture is looked up in the manifest, not on disk; its presence and size in the pack
        // are checked with the other pictures.
        const pack::Entry* texture = entryFor(config.texture);
        ASSERT_NE(texture, nullptr) << e.file << " draws '" << config.texture << "', which the manifest lacks";
        EXPECT_TRUE(pack::isPicture(texture->kind));
        EXPECT_GT(config.emissionRate, 0) << e.file;
        EXPECT_GT(config.life, 0) << e.file;
        ++checked;
    }
    // An exact count, unlike the lower bounds elsewhere: adding or removing a particle description
    // in the manifest means changing this number too.
    EXPECT_EQ(checked, 20);
}

TEST(Pack, BurstsEndAndContinuousEmittersDoNot) {
    // The celebration and the sparkles are restarted for each burst, so they
    // must end by themselves; the trail, showers and smoke run until stopped.
    struct Expect { const char* file; bool ends; };
    // The array size is written out, so a new case needs a larger number; with too many rows it
    // does not compile, and with too few the spare ones hold a null file name.
    static constexpr std::array<Expect, 8> kCases{{{"parti_celebra_1.plist", true}, {"parti_celebra_9.plist", true},
                                                   {"W4_ToolApplyParticle.plist", true}, {"Tool_Completion_Particle.plist", true},
                                                   {"EventParticle2.plist", true}, {"move_parti.plist", false},
                                                   {"W4_SVShowerPar.plist", false}, {"W4_AngSmokePar.plist", false}}};
    for (const auto& c : kCases) {
        eng::ParticleConfig config;
        std::string error;
        const auto text = readFileIfThere(packPath(c.file));
        ASSERT_TRUE(text && eng::parseParticlePlist(*text, config, error)) << c.file;
        // A duration above 0 counts as ending by itself; zero or a negative one counts as running
        // until stopped.
        EXPECT_EQ(config.duration > 0, c.ends) << c.file;
    }
}

TEST(Pack, CelebrationsFallFromTheTopEdge) {
    for (int n = 1; n <= 9; ++n) {
        const std::string file = "parti_celebra_" + std::to_string(n) + ".plist";
        eng::ParticleConfig config;
        std::string error;
        const auto text = readFileIfThere(packPath(file));
        ASSERT_TRUE(text && eng::parseParticlePlist(*text, config, error)) << file;
        // Straight down is 270 degrees, so the two bounds leave less than 45 degrees to either
        // side.
        EXPECT_GT(config.angle, 225) << file;   // downwards
        EXPECT_LT(config.angle, 315) << file;
        EXPECT_GE(config.positionVar.x, 500) << file << ": spread over the whole width";
    }
}

// The name is the stem of both the .json and the .atlas file. The animations are those that must
// exist; further ones in the skeleton do not fail the test.
struct Animal {
    const char* name;
    std::vector<const char*> animations;
};

TEST(Pack, AnimalsParseWithTheirAnimationsAndRegions) {
    const std::array<Animal, 5> kAnimals{{{"Bear", {"Idle_EB", "Tap1"}}, {"Main_Bee", {"Idle_EB", "Tap"}},
                                          {"Main_Fox", {"Idle_EB", "Tap1"}}, {"Racoon", {"Idle_EB", "Tap"}},
                                          {"Worm", {"Idle_EB", "Tap"}}}};
    for (const auto& a : kAnimals) {
        const std::string name = a.name;
        const auto skeleton = readFileIfThere(packPath(name + ".json"));
        const auto atlas = readFileIfThere(packPath(name + ".atlas"));
        ASSERT_TRUE(skeleton && atlas) << name;
        // Both parsers fill this one object, which lets the checks below follow a part of the skin
        // to its region and on to the region's picture.
        eng::SkeletonData data;
        std::string error;
        ASSERT_TRUE(eng::parseAtlas(*atlas, data, error)) << name << ": " << error;
        ASSERT_TRUE(eng::parseSkeleton(*skeleton, data, error)) << name << ": " << error;
        EXPECT_GT(data.bounds.size.width, 0) << name;
        EXPECT_GT(data.bounds.size.height, 0) << name;
        for (const char* animation : a.animations) {
            EXPECT_TRUE(data.animations.count(animation)) << name << " lacks " << animation;
        }
        // Every part of the default skin is cut from inside the atlas picture.
        ASSERT_TRUE(data.skins.count("Default")) << name;
        for (const auto& [part, region] : data.skins.at("Default")) {
            // Checked before at(), which would throw on an unknown region without saying which
            // animal and part asked for it.
            ASSERT_TRUE(data.regions.count(region)) << name << "." << part;
            const auto& r = data.regions.at(region);
            const auto size = packedSize(r.picture);
            ASSERT_TRUE(size) << r.picture;
            EXPECT_GE(r.rect.minX(), 0) << name << "." << part;
            EXPECT_GE(r.rect.minY(), 0) << name << "." << part;
            // A region may touch the picture's edge: in a picture 256 wide, a right side at 256
            // passes and one at 257 fails.
            EXPECT_LE(r.rect.maxX(), size->width) << name << "." << part;
            EXPECT_LE(r.rect.maxY(), size->height) << name << "." << part;
        }
    }
}

TEST(Pack, HoldsExactlyTheManifestsFiles) {
    // No half-written temporary file and no file the manifest no longer
    // lists; every voice once in each language's folder.
    std::vector<std::string> errors;
    const auto languages = pack::readLanguages(PIPFRUIT_VOICES, manifest(), errors);
    std::set<std::string> listed;
    for (const auto& e : manifest()) {
        if (e.kind != pack::Kind::Voice) listed.insert(e.file);
        else
            for (const auto& l : languages) listed.insert(pack::voiceFolder(l.code) + e.file);
    }
    std::set<std::string> found;
    for (const auto& f : std::filesystem::recursive_directory_iterator(PIPFRUIT_PACK_DIR)) {
        // Paths are made relative to the pack and written with forward slashes on every platform,
        // so they can be compared as text with the listed names.
        if (!f.is_directory()) found.insert(std::filesystem::relative(f.path(), PIPFRUIT_PACK_DIR).generic_string());
    }
    std::vector<std::string> extra, missing;
    // set_difference needs both ranges sorted alike, which the two sets guarantee. With a, b and x
    // found and a, b and c listed, extra becomes x and missing becomes c.
    std::set_difference(found.begin(), found.end(), listed.begin(), listed.end(), std::back_inserter(extra));
    std::set_difference(listed.begin(), listed.end(), found.begin(), found.end(), std::back_inserter(missing));
    EXPECT_TRUE(extra.empty()) << "not in the manifest: " << extra.front();
    EXPECT_TRUE(missing.empty()) << "not in the pack: " << missing.front();
}

}  // namespace
