#pragma once
// The language of the interface: Russian, the program's own texts, unless the locale asks
// for English.
#include <functional>

enum class UiLanguage { Russian, English };

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// As gettext reads the locale: the messages locale is the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty. Under C and POSIX (exactly these; C.UTF-8 is a locale
// like any other) the texts are Russian whatever else is set. Otherwise the colon-separated
// list LANGUAGE, when set, is read first and its first entry in English or Russian decides;
// failing that the messages locale does. English is any name beginning with "en".
UiLanguage ChooseUiLanguage(const EnvironmentLookup& environment);
