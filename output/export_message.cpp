/*
 * Joins both parts into one line, filtering each byte by byte.
 */
#include "output/export_message.h"

namespace {

void AppendOneLine(std::string& out, std::string_view text) {
  // Without the cast, bytes above 127 would be negative where char is signed and become '?'.
  for (const char c : text) out += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
}

}  // namespace

std::string ExportMessage(std::string_view path, std::string_view problem) {
  std::string line = "voxtrel-export: ";
  AppendOneLine(line, path);
  line += ": ";
  AppendOneLine(line, problem);
  line += '\n';
  return line;
}
