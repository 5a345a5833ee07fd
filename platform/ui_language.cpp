/*
 * Picks English or Russian from environment variables, read through the lookup function passed in.
 * The first non-empty one of LC_ALL, LC_MESSAGES and LANG is the locale, the LANGUAGE list can
 * override it, and Russian is the answer when nothing names English.
 */
#include "platform/ui_language.h"

#include <string_view>

namespace {

// Only these two make gettext ignore LANGUAGE; C.UTF-8 and the like are locales as any.
bool IsCLocale(std::string_view locale) { return locale == "C" || locale == "POSIX"; }

bool IsEnglish(std::string_view name) { return name.starts_with("en"); }
bool IsRussian(std::string_view name) { return name.starts_with("ru"); }

}  // namespace

UiLanguage ChooseUiLanguage(const EnvironmentLookup& environment) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  if (locale.empty() || IsCLocale(locale)) return UiLanguage::Russian;
  if (const char* list = environment("LANGUAGE")) {
    std::string_view rest = list;
    // Entries in other languages are skipped: "de:en_US:ru" gives English, while "de" alone leaves
    // the choice to the locale.
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      if (IsEnglish(entry)) return UiLanguage::English;
      if (IsRussian(entry)) return UiLanguage::Russian;
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
  }
  return IsEnglish(locale) ? UiLanguage::English : UiLanguage::Russian;
}
