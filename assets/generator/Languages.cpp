/*
 * Reads the table of phrases of each language and checks it against the manifest. `readLanguages`
 * collects the manifest's voice files, hands the text of each well-named table to `parseLanguage`,
 * then compares both sets of file names in both directions. The two share one `errors` list and
 * carry on after a fault, so one run can report many. A faulty table still yields a `Language`, so
 * a caller must look at `errors` before relying on the result.
 */
#include "assets/generator/Languages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace pack {

namespace {

namespace fs = std::filesystem;

// An empty cell between tabs is kept, but one after the last tab is not: "a.mp3", a tab, "Hi" and
// another tab give two cells, which counts as a plain phrase without cheer.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) out.push_back(cell);
    return out;
}

// Two or three small letters, as locales name languages.
bool goodCode(const std::string& code) {
    return (code.size() == 2 || code.size() == 3) &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::string voiceFolder(const std::string& code) {
    return code == kHomeLanguage ? "" : "voices/" + code + "/";
}

Language parseLanguage(const std::string& code, const std::string& text, std::vector<std::string>& errors) {
    Language lang;
    lang.code = code;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto fail = [&](const std::string& why) {
            errors.push_back(code + ".tsv line " + std::to_string(number) + ": " + why);
        };
        const auto c = cells(line);
        if (c.size() < 2 || c[1].empty()) {
            // The later branches rely on this test: from there on `c[0]` and `c[1]` exist and the
            // words are not empty.
            fail("needs a name and its words, tab separated");
        } else if (c[0] == "language" && c.size() == 2) {
            lang.name = c[1];
        } else if (c[0] == "speaker" && c.size() == 2) {
            lang.speaker = parseRecipe(c[1]);
        } else if (c.size() > 3 || (c.size() == 3 && c[2] != "cheer")) {
            fail("after the words only 'cheer' may follow");
        } else if (!lang.phrases.emplace(c[0], Phrase{c[1], c.size() == 3}).second) {
            // `emplace` leaves the map alone when the key exists, so the first phrase stays and
            // the second is only reported.
            fail("'" + c[0] + "' is given twice");
        }
    }
    if (lang.name.empty()) errors.push_back(code + ".tsv: no 'language' line naming it");
    // A missing 'speaker' line leaves the name empty and ends up here too. The voice is looked at
    // only once the name is right, so a table gets at most one of these two messages.
    if (lang.speaker.name != "espeak" && lang.speaker.name != "festival")
        errors.push_back(code + ".tsv: the 'speaker' line must start with espeak or festival");
    else if (lang.speaker.value("voice", "").empty())
        errors.push_back(code + ".tsv: the speaker needs voice=");
    return lang;
}

std::vector<Language> readLanguages(const std::string& folder, const std::vector<Entry>& entries,
                                    std::vector<std::string>& errors) {
    std::set<std::string> voices;
    for (const Entry& e : entries)
        if (e.kind == Kind::Voice) voices.insert(e.file);
    std::vector<Language> out;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields an empty range instead of an
    // exception; the test after the loop reports it.
    for (const auto& f : fs::directory_iterator(folder, ec)) {
        if (f.path().extension() != ".tsv") continue;
        const std::string code = f.path().stem().string();
        if (!goodCode(code)) {
            errors.push_back(f.path().filename().string() + ": a table is named by its language code, such as es.tsv");
            continue;
        }
        std::ifstream file(f.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        Language lang = parseLanguage(code, text.str(), errors);
        for (const auto& v : voices)
            if (!lang.phrases.count(v)) errors.push_back(code + ".tsv: no words for " + v);
        for (const auto& [file, phrase] : lang.phrases)
            if (!voices.count(file)) errors.push_back(code + ".tsv: " + file + " is no voice of the manifest");
        out.push_back(std::move(lang));
    }
    if (ec) errors.push_back("cannot read the voices folder " + folder + ": " + ec.message());
    // Directory order is unspecified, so sorting is what gives the same result on every machine.
    std::sort(out.begin(), out.end(), [](const Language& a, const Language& b) { return a.code < b.code; });
    // A manifest without voices needs no home table, so its absence is an error only when there is
    // something to speak.
    if (!voices.empty() && std::none_of(out.begin(), out.end(), [](const Language& l) { return l.code == kHomeLanguage; }))
        errors.push_back(std::string("the voices folder has no ") + kHomeLanguage + ".tsv, the language spoken when none is chosen");
    return out;
}

}  // namespace pack
