#pragma once
// Texts made of parts: a pattern of the program's own (Russian) with numbered places %1 to
// %9, put into the interface's language first and filled after, so that one catalogue entry
// serves every path and number.
#include <initializer_list>
#include <string>
#include <string_view>

std::string UiText(std::string_view pattern, std::initializer_list<std::string_view> parts);

// The interface's language installs its translation of whole texts here; without one every
// pattern stays the program's own.
using TextTranslator = std::string (*)(std::string_view source);
void SetTextTranslator(TextTranslator translate);
