/*
 * Turns Assimp's semicolon-separated extension list into one lower-case pattern parted by spaces,
 * with "*.wox" put in front.
 */
#include "interchange/assimp/import_pattern.h"

#include <assimp/Importer.hpp>
#include <cctype>

std::string ImportPattern() {
  Assimp::Importer importer;
  std::string list;  // "*.3ds;*.obj;..."
  importer.GetExtensionList(list);
  std::string pattern = "*.wox ";
  for (const char c : list)
    pattern += c == ';' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return pattern;
}
