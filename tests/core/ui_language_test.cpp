/*
 * Checks which interface language ChooseUiLanguage picks from a set of locale variables. A table
 * row holds a whole environment and the language expected from it. The test hands over a lookup
 * into that map, so rows cannot affect one another and the machine's own locale plays no part.
 */
#include "platform/ui_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(UiLanguage, TheLocaleAsGettextReadsItChoosesEnglishOrTheProgramsRussian) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    UiLanguage language;
  };
  const UiLanguage en = UiLanguage::English, ru = UiLanguage::Russian;
  // LC_ALL outranks LC_MESSAGES, which outranks LANG, and the first of them that is not empty
  // decides alone: LC_ALL=C hides an English LANG and gives Russian. A language the program does
  // not have, such as de_DE, also gives Russian.
  const std::vector<Case> cases = {
      {{}, ru},
      {{{"LANG", "en_US.UTF-8"}}, en},
      {{{"LANG", "en"}}, en},
      {{{"LANG", "ru_RU.UTF-8"}}, ru},
      {{{"LANG", "de_DE.UTF-8"}}, ru},
      {{{"LANG", "C"}}, ru},
      {{{"LANG", "C.UTF-8"}}, ru},
      {{{"LANG", "POSIX"}}, ru},
      {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, en},
      {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, ru},
      {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, en},  // empty counts as not set
      {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, ru},
      // LANGUAGE is a list read first, but not under C or POSIX.
      {{{"LANGUAGE", "en"}, {"LANG", "ru_RU.UTF-8"}}, en},
      {{{"LANGUAGE", "ru:en"}, {"LANG", "en_US.UTF-8"}}, ru},
      {{{"LANGUAGE", "de:en_GB"}, {"LANG", "de_DE.UTF-8"}}, en},
      {{{"LANGUAGE", "de:fr"}, {"LANG", "en_US.UTF-8"}}, en},
      {{{"LANGUAGE", "en"}, {"LANG", "C"}}, ru},
      {{{"LANGUAGE", "en"}, {"LANG", "POSIX"}}, ru},
      {{{"LANGUAGE", "en"}, {"LC_ALL", "C"}, {"LANG", "C.UTF-8"}}, ru},
      // C.UTF-8 is a locale like any other: LANGUAGE is read.
      {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, en},
      {{{"LANGUAGE", "en_US:ru"}, {"LANG", "C.utf8"}}, en},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}, ru},
      {{{"LANGUAGE", "ru"}, {"LC_MESSAGES", "C.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ru},
      {{{"LANGUAGE", "en"}}, ru},
      {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, en},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& [name, value] : c.env) trace += name + "=" + value + " ";
    // Null stands for a variable that is not set, unlike an empty string. The pointer refers into
    // c.env, which outlives the call.
    const UiLanguage chosen = ChooseUiLanguage([&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(chosen, c.language) << trace;
  }
}

}  // namespace
