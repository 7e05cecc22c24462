/*
 * Feeds plist text to parseParticlePlist and checks the ParticleConfig or the error that comes
 * back. Accepted text is compared value by value. Text from the malformed table has to give false,
 * a message with the expected reason and a config left as it was. The plist helper supplies the
 * outer tags, so most cases state only the entries they are about. No emitter or scene is
 * involved, which is why plain TEST is enough here.
 */
#include <gtest/gtest.h>

#include "engine/Particles.h"
#include "tests/support/Files.h"

namespace {

using testfiles::readTestData;

// Pastes the entries in unescaped and unchecked, so a case can leave out a value or break the key
// and value order on purpose.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

TEST(ParticleFile, SampleReadsEveryKey) {
    eng::ParticleConfig c;
    std::string error;
    ASSERT_TRUE(eng::parseParticlePlist(readTestData("sparkle.plist"), c, error)) << error;
    EXPECT_EQ(c.texture, "spark.png");
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.emissionRate, 20);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.life, 1.5f);
    EXPECT_FLOAT_EQ(c.lifeVar, 0.25f);
    EXPECT_FLOAT_EQ(c.speed, 120);  // an <integer> serves as a number too
    EXPECT_FLOAT_EQ(c.speedVar, 30);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.angleVar, 45);
    EXPECT_EQ(c.gravity, eng::Vec2(0, -200));
    EXPECT_EQ(c.positionVar, eng::Vec2(8, 4));
    EXPECT_FLOAT_EQ(c.startSize, 24);
    EXPECT_FLOAT_EQ(c.startSizeVar, 4);
    // A negative end size has to get through, unlike a negative life or rate, because -1 tells the
    // emitter to keep the start size.
    EXPECT_FLOAT_EQ(c.endSize, -1);
    // The outer parentheses keep the macro from splitting the braced colour at its commas.
    EXPECT_EQ(c.startColor, (eng::Color4{1, 0.9f, 0.2f, 1}));
    EXPECT_EQ(c.endColor, (eng::Color4{1, 0.5f, 0, 0}));
    EXPECT_FLOAT_EQ(c.endSpin, 180);
    EXPECT_TRUE(c.additive);
}

TEST(ParticleFile, MissingKeysKeepDefaultsAndOtherKeysAreIgnored) {
    eng::ParticleConfig c;
    std::string error;
    ASSERT_TRUE(eng::parseParticlePlist(
        plist("<key>life</key><real>3</real><key>toolVersion</key><string>2.1</string>"
              "<key>blendFuncSource</key><integer>770</integer>"),
        c, error))
        << error;
    // Comparing with a fresh config instead of literals lets the defaults change without breaking
    // this test.
    const eng::ParticleConfig defaults;
    EXPECT_FLOAT_EQ(c.life, 3);
    EXPECT_EQ(c.maxParticles, defaults.maxParticles);
    EXPECT_FLOAT_EQ(c.emissionRate, defaults.emissionRate);
    EXPECT_FLOAT_EQ(c.duration, defaults.duration);
}

TEST(ParticleFile, BareDictionaryIsAccepted) {
    eng::ParticleConfig c;
    std::string error;
    EXPECT_TRUE(eng::parseParticlePlist("<dict><key>speed</key><real>5</real></dict>", c, error)) << error;
    EXPECT_FLOAT_EQ(c.speed, 5);
}

// The text is an owning string because many cases are put together by plist() when the table is
// initialised.
struct Malformed {
    std::string text;
    const char* reason;  // a part of the message
};

// A number has to fill its whole element, so 1.5s is refused rather than read as 1.5, and 1e400 is
// refused because it is beyond a double. For maxParticles 10001 is too many, while the emitter
// tests load a file with 10000, so 10000 is the last accepted value.
const Malformed kMalformed[] = {
    {"", "not XML"},
    {"<plist><dict><key>life</key><real>1</real>", "not XML"},
    {"<plist><array/></plist>", "no <dict>"},
    {"just text", "not XML"},
    {plist("<key>life</key>"), "'life' has no value"},
    {plist("<real>1</real>"), "<real> where a <key> belongs"},
    {plist("<key>life</key><string>long</string>"), "'life' needs a number"},
    {plist("<key>life</key><real>1.5s</real>"), "'life' needs a number"},
    {plist("<key>life</key><real></real>"), "'life' needs a number"},
    {plist("<key>speed</key><real>inf</real>"), "'speed' needs a number"},
    {plist("<key>speed</key><real>nan</real>"), "'speed' needs a number"},
    {plist("<key>speed</key><real>1e400</real>"), "'speed' needs a number"},
    {plist("<key>life</key><real>-1</real>"), "'life' needs a number of at least 0"},
    {plist("<key>emissionRate</key><real>-3</real>"), "'emissionRate' needs a number of at least 0"},
    {plist("<key>maxParticles</key><integer>10001</integer>"), "'maxParticles' needs a whole number"},
    {plist("<key>maxParticles</key><integer>-1</integer>"), "'maxParticles' needs a whole number"},
    {plist("<key>maxParticles</key><real>2.5</real>"), "'maxParticles' needs a whole number"},
    {plist("<key>gravity</key><array><real>1</real></array>"), "'gravity' needs an array of two"},
    {plist("<key>gravity</key><array><real>1</real><real>2</real><real>3</real></array>"),
     "'gravity' needs an array of two"},
    {plist("<key>gravity</key><real>1</real>"), "'gravity' needs an array of two"},
    {plist("<key>startColor</key><array><real>1</real><real>1</real><real>1</real></array>"),
     "'startColor' needs an array of four"},
    {plist("<key>startColor</key><array><real>1</real><string>1</string><real>1</real><real>1</real></array>"),
     "'startColor' needs an array of four"},
    {plist("<key>texture</key><real>1</real>"), "'texture' needs a <string>"},
    {plist("<key>additive</key><string>yes</string>"), "'additive' needs <true/> or <false/>"},
};

TEST(ParticleFile, MalformedFilesAreRejectedWithAReason) {
    for (const Malformed& m : kMalformed) {
        eng::ParticleConfig c;
        // A marker that differs from the default, so a parser that resets or replaces the config
        // before it finds the error is caught below.
        c.texture = "untouched.png";
        std::string error;
        EXPECT_FALSE(eng::parseParticlePlist(m.text, c, error)) << m.text;
        EXPECT_NE(error.find(m.reason), std::string::npos) << "got '" << error << "' for " << m.text;
        EXPECT_EQ(c.texture, "untouched.png") << "a rejected file changed the config: " << m.text;
    }
}

TEST(ParticleFile, DeeplyNestedXmlIsRejectedNotOverflowed) {
    std::string open, close;
    for (int i = 0; i < 100000; ++i) {
        open += "<dict>";
        close += "</dict>";
    }
    // Three shapes of the same depth: never closed, properly closed, and closed but placed inside
    // the value of a known key, where the reader of that value meets the nesting. A reader that
    // recursed without limit would use stack for each of the 100000 levels.
    for (const std::string& text : {open, open + close, plist("<key>gravity</key><array>" + open + close + "</array>")}) {
        eng::ParticleConfig c;
        std::string error;
        EXPECT_FALSE(eng::parseParticlePlist(text, c, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
