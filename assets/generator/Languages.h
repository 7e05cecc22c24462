#pragma once
// The languages the game speaks: one table per language in the voices folder
// beside the manifest (`<code>.tsv`), read here. A table names the language,
// its speaker, and the words of every voice file the manifest lists.
#include <map>
#include <string>
#include <vector>

#include "assets/generator/Manifest.h"

namespace pack {

struct Phrase {
    std::string words;
    bool cheer = false;   // praise: spoken brighter
};

struct Language {
    std::string code;     // the table's name: "en", "es", "zh"
    std::string name;     // as its speakers write it
    Recipe speaker;       // "espeak voice=... rate=..." or "festival voice=..."
    std::map<std::string, Phrase> phrases;   // by voice file
};

// The language whose voices sit at the pack's root, where every other
// language's missing voice is looked for too.
inline constexpr const char* kHomeLanguage = "en";

// Where a language's voices go in the pack: "" for the home language,
// "voices/<code>/" for every other.
std::string voiceFolder(const std::string& code);

// One table; everything wrong with it (with its line) goes to `errors`.
Language parseLanguage(const std::string& code, const std::string& text, std::vector<std::string>& errors);

// Every table in `folder`, sorted by code, each checked against the manifest:
// a phrase for every voice file and none for a file it does not list.
std::vector<Language> readLanguages(const std::string& folder, const std::vector<Entry>& entries,
                                    std::vector<std::string>& errors);

}  // namespace pack
