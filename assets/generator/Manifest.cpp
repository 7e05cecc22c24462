/*
 * Turns the manifest's text into checked `Entry` records, and recipe text into a `Recipe` whose
 * arguments can be looked up by key. `parseManifest` takes each line through a chain of tests; the
 * first that fails adds one message and drops the line, so the returned entries have passed them
 * all. The `Recipe` getters report nothing: a missing or malformed argument quietly gives the
 * fallback or an empty list.
 */
#include "assets/generator/Manifest.h"

#include <array>
#include <charconv>
#include <set>
#include <sstream>

namespace pack {

namespace {

// A new kind needs a row here, a higher count and a case in `endingOf`. A count larger than the
// rows would leave a null name for `kindFromName` to compare with.
constexpr std::array<std::pair<const char*, Kind>, 8> kKinds{{
    {"picture", Kind::Picture}, {"photo", Kind::Photo}, {"voice", Kind::Voice},
    {"sound", Kind::Sound}, {"music", Kind::Music}, {"particles", Kind::Particles},
    {"skeleton", Kind::Skeleton}, {"atlas", Kind::Atlas},
}};

// The file ending each kind must carry, so a typo cannot give a PNG a .mp3 name.
const char* endingOf(Kind k) {
    switch (k) {
        case Kind::Picture: return ".png";
        case Kind::Photo: return ".jpg";
        case Kind::Voice:
        case Kind::Sound:
        case Kind::Music: return ".mp3";
        case Kind::Particles: return ".plist";
        case Kind::Skeleton: return ".json";
        case Kind::Atlas: return ".atlas";
    }
    // Every name ends with the empty string, so a kind without a case above would accept any file
    // name.
    return "";
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string::size_type start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        // On the last cell `tab` is npos, and `substr` cuts the huge length down to the rest of
        // the line. Empty cells are kept, even a last one, which the count of 6 in `parseManifest`
        // depends on.
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

std::optional<int> parseDimension(const std::string& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole cell must be digits: "12px" stops early and " 12" does not start, so both are
    // refused, as is a number too big for an int.
    if (ec != std::errc() || end != s.data() + s.size() || v < 1 || v > 4096) return std::nullopt;
    return v;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size is compared first because the subtraction would wrap around for a name shorter than
    // its ending.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string Recipe::text() const {
    std::string out;
    // The recipe's name is not among the words, so the text holds only what followed it, with
    // single spaces between.
    for (const auto& w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

double Recipe::number(const std::string& key, double fallback) const {
    const auto it = args.find(key);
    if (it == args.end()) return fallback;
    double v = 0;
    const auto& s = it->second;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A half-read number such as "1.5x" counts as unreadable and gives the fallback, not 1.5.
    return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
}

std::string Recipe::value(const std::string& key, const std::string& fallback) const {
    const auto it = args.find(key);
    return it == args.end() ? fallback : it->second;
}

std::vector<double> Recipe::numbers(const std::string& key) const {
    std::vector<double> out;
    const auto it = args.find(key);
    if (it == args.end()) return out;
    std::stringstream in(it->second);
    std::string part;
    while (std::getline(in, part, ',')) {
        double v = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // One bad part empties the whole list, so a caller never gets part of it: "1,x,3" and
        // "1,,3" both give nothing. A comma at the very end is harmless, as `getline` yields no
        // part after it.
        if (ec != std::errc() || end != part.data() + part.size()) return {};
        out.push_back(v);
    }
    return out;
}

bool isPicture(Kind k) { return k == Kind::Picture || k == Kind::Photo; }

std::optional<Kind> kindFromName(const std::string& name) {
    for (const auto& [n, k] : kKinds) {
        if (name == n) return k;
    }
    return std::nullopt;
}

Recipe parseRecipe(const std::string& text) {
    Recipe r;
    std::stringstream in(text);
    std::string word;
    in >> r.name;
    while (in >> word) {
        r.words.push_back(word);
        const auto eq = word.find('=');
        // "voice=en" is kept as a word and also stored under "voice". The split is at the first
        // '=', so "a=b=c" gives "b=c" for "a"; a repeated key keeps its last value, and "=x" stays
        // a plain word.
        if (eq != std::string::npos && eq > 0) r.args[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return r;
}

std::vector<Entry> parseManifest(const std::string& text, std::vector<std::string>& errors) {
    std::vector<Entry> entries;
    std::set<std::string> seen;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    bool header = true;
    while (std::getline(in, line)) {
        // Blank lines and remarks are counted too, so the number in a message matches the one in
        // an editor.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (header) {  // the first other line names the columns
            header = false;
            // The heading's cells are not checked, so an entry standing in its place would be
            // skipped without a message.
            continue;
        }
        const auto fail = [&](const std::string& why) {
            errors.push_back("manifest line " + std::to_string(number) + ": " + why);
        };
        const auto cells = splitTabs(line);
        if (cells.size() != 6) {
            fail("needs 6 tab-separated cells, has " + std::to_string(cells.size()));
            continue;
        }
        Entry e;
        e.line = number;
        e.file = cells[0];
        const auto kind = kindFromName(cells[1]);
        // The empty test must come first, since the last one looks at the first character.
        // Refusing '/' and a leading '.' keeps each name a plain one, without folders or "..".
        if (e.file.empty() || e.file.find('/') != std::string::npos || e.file[0] == '.') {
            fail("bad file name '" + e.file + "'");
            continue;
        }
        if (!kind) {
            fail("unknown kind '" + cells[1] + "'");
            continue;
        }
        e.kind = *kind;
        if (!endsWith(e.file, endingOf(e.kind))) {
            fail("'" + e.file + "' of kind " + cells[1] + " must end in " + endingOf(e.kind));
            continue;
        }
        if (isPicture(e.kind)) {
            const auto w = parseDimension(cells[2]);
            const auto h = parseDimension(cells[3]);
            if (!w || !h) {
                fail("picture '" + e.file + "' needs a width and height of 1 to 4096");
                continue;
            }
            e.width = *w;
            e.height = *h;
        } else if (cells[2] != "-" || cells[3] != "-") {
            fail("'" + e.file + "' is not a picture: width and height must be '-'");
            continue;
        }
        e.recipe = parseRecipe(cells[4]);
        if (e.recipe.name.empty()) {
            fail("'" + e.file + "' has no recipe");
            continue;
        }
        e.why = cells[5];
        if (e.why.empty()) {
            fail("'" + e.file + "' has no reason");
            continue;
        }
        // This test comes last because `insert` claims the name: a line refused earlier leaves it
        // free, and a correct line further down is still accepted.
        if (!seen.insert(e.file).second) {
            fail("'" + e.file + "' is listed twice");
            continue;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace pack
