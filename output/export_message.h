#pragma once
// The exporter's messages, one line each for standard error.
#include <string>
#include <string_view>

// "voxtrel-export: PATH: what is wrong" with its line end. Control characters in either part
// show as "?", so the message stays one line whatever the path holds.
std::string ExportMessage(std::string_view path, std::string_view problem);
