#pragma once
// Writing an output whole or not at all.
#include <optional>
#include <string>
#include <string_view>

// Writes `bytes` to a temporary file beside `path` and renames it over `path` once it is
// complete, so a failure leaves whatever was at `path` untouched and no partial file behind.
// Returns the reason of a failure, or nothing on success.
std::optional<std::string> WriteFileWhole(const std::string& path, std::string_view bytes);
