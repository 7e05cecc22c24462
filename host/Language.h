#pragma once
// The language the game speaks: asked for on the command line, or the
// user's locale in a window; English when neither names one the pack holds.
// Each language other than English has its voices in the pack's
// "voices/<code>" folder, searched before the pack itself (whose voices are
// English), so a voice a language lacks is still heard, in English.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr const char* kEnglish = "en";

// "pt_BR.UTF-8", "pt-BR" or "PT" -> "pt"; nothing for "C", "POSIX" or
// anything that is no language code.
std::optional<std::string> languageCode(std::string_view text);

// English, and every folder of the pack's "voices".
std::set<std::string> packLanguages(const std::string& packFolder);

struct LanguageChoice {
    std::string code;
    std::string note;  // one line for the log when the language asked for is not there
};

using Environment = std::function<std::string(const char* name)>;

// `asked` (--language) wins; a window without it follows the locale
// (LANGUAGE, a list, then LC_ALL, LC_MESSAGES, LANG); a headless run
// without it speaks English, so bots hear the same names every time.
LanguageChoice chooseLanguage(const std::optional<std::string>& asked, bool window, const Environment& env,
                              const std::set<std::string>& available);

// The folders searched for assets: the user's, the language's voices, the pack.
std::vector<std::string> assetSearchPath(const std::vector<std::string>& userFolders, const std::string& packFolder,
                                         const std::string& language);

}  // namespace host
