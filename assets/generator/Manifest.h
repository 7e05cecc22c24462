#pragma once
// The asset manifest: one line per file of the pack, tab separated:
// file, kind, width, height, recipe, why.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pack {

enum class Kind { Picture, Photo, Voice, Sound, Music, Particles, Skeleton, Atlas };

struct Recipe {
    std::string name;                          // the drawer or tool preset
    std::vector<std::string> words;            // everything after the name, as written
    std::map<std::string, std::string> args;   // the words of the form key=value

    std::string text() const;                  // the words joined by single spaces
    double number(const std::string& key, double fallback) const;
    std::string value(const std::string& key, const std::string& fallback) const;
    // A list of numbers written "a,b,c" (empty when missing).
    std::vector<double> numbers(const std::string& key) const;
};

struct Entry {
    std::string file;
    Kind kind = Kind::Picture;
    int width = 0, height = 0;   // pictures only
    Recipe recipe;
    std::string why;
    int line = 0;
};

bool isPicture(Kind k);
std::optional<Kind> kindFromName(const std::string& name);

// Parses the whole manifest; every malformed line is reported in `errors`
// (with its line number) and left out.
std::vector<Entry> parseManifest(const std::string& text, std::vector<std::string>& errors);
Recipe parseRecipe(const std::string& text);

}  // namespace pack
