/*
 * Picks the voice language and builds the asset folder list from it. chooseLanguage reduces each
 * wish to a bare code with languageCode and takes the first one in the available set, which
 * packLanguages can supply. assetSearchPath then turns the chosen code into an ordered list of
 * folders.
 */
#include "host/Language.h"

#include <algorithm>
#include <filesystem>

namespace host {

std::optional<std::string> languageCode(std::string_view text) {
    const std::size_t end = text.find_first_of("_-.@");
    std::string code(text.substr(0, end));
    // tolower is undefined for negative values, so the character goes in as unsigned.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool letters = std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    // all_of is true for an empty string, so the length test is what refuses "". It also refuses
    // "C" and "POSIX".
    if (!letters || code.size() < 2 || code.size() > 3) return std::nullopt;
    return code;
}

std::set<std::string> packLanguages(const std::string& packFolder) {
    std::set<std::string> out{kEnglish};
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(packFolder) / "voices", ec))
        if (f.is_directory(ec)) out.insert(f.path().filename().string());
    return out;
}

namespace {

// What the locale asks for, in order: LANGUAGE's list, then the first of
// LC_ALL, LC_MESSAGES and LANG that is set.
std::vector<std::string> localeLanguages(const Environment& env) {
    std::vector<std::string> out;
    const std::string list = env("LANGUAGE");
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t colon = std::min(list.find(':', at), list.size());
        // Skips empty entries: "es::pt" gives "es" and "pt".
        if (colon > at) out.push_back(list.substr(at, colon - at));
        at = colon + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // Only the first variable set counts, even if its language turns out to have no voices.
        if (std::string value = env(name); !value.empty()) {
            out.push_back(value);
            break;
        }
    }
    return out;
}

}  // namespace

LanguageChoice chooseLanguage(const std::optional<std::string>& asked, bool window, const Environment& env,
                              const std::set<std::string>& available) {
    if (asked) {
        const auto code = languageCode(*asked);
        if (code && available.count(*code)) return {*code, {}};
        return {kEnglish, "pipfruit: no voices for the language '" + *asked + "'; speaking English"};
    }
    // Returns before the environment is read, so the locale cannot affect a headless run.
    if (!window) return {kEnglish, {}};
    const std::vector<std::string> wanted = localeLanguages(env);
    for (const std::string& w : wanted)
        if (const auto code = languageCode(w); code && available.count(*code)) return {*code, {}};
    // Every wish was tried, but the note quotes just the first.
    const std::string said = wanted.empty() ? "no language" : "'" + wanted.front() + "'";
    return {kEnglish, "pipfruit: the locale names " + said + ", which has no voices here; speaking English"};
}

std::vector<std::string> assetSearchPath(const std::vector<std::string>& userFolders, const std::string& packFolder,
                                         const std::string& language) {
    std::vector<std::string> search = userFolders;
    if (language != kEnglish) search.push_back(packFolder + "/voices/" + language);
    search.push_back(packFolder);
    return search;
}

}  // namespace host
