#pragma once

#include <string>
#include <string_view>

// `text` as XML character data or an attribute value in double or single quotes: &, <, >, "
// and ' as their references.
std::string EscapeXml(std::string_view text);
