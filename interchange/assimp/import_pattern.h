#pragma once
// The file names the import dialog lists.
#include <string>

// "*.wox", then every extension the importer knows, as one file-name pattern: "*.wox *.3ds
// *.obj ...", lower case.
std::string ImportPattern();
