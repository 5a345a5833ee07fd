#pragma once
// The interface's language on Qt: the program's English catalogue, compiled from
// resources/translations, or Qt's own Russian texts for its standard buttons.
#include <QString>
#include <string>
#include <string_view>

#include "platform/ui_language.h"

// Replaces the translators of an earlier call. English loads the program's catalogue;
// Russian keeps the program's own texts and loads Qt's Russian translation, so that
// standard buttons say "Да" and "Нет". Returns false when the catalogue could not be loaded.
bool InstallUiLanguage(UiLanguage language);

// The language installed last.
UiLanguage CurrentUiLanguage();

// A text of the program in the interface's language; a text the catalogue does not hold,
// and every text under Russian, is returned as it is. Where one Russian text has two English
// forms, `where` (a resource table's path) picks the catalogue entry marked with it; any other
// text falls back to its one entry.
QString TranslatedText(std::string_view source, const char* where = nullptr);
std::string TranslatedUtf8(std::string_view source, const char* where = nullptr);
