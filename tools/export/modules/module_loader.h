#pragma once
// Finds and loads one of voxtrel-export's modules: in the installed folder relative to the
// running program (VOXTREL_MODULE_FROM_BIN, e.g. ../lib/voxtrel), else beside the program, as
// in a build tree.
#include <string>
#include <vector>

// The folders looked in, in order.
std::vector<std::string> ModuleFolders();

// Loads `file` from the first folder that has it and returns its function `entry`; null with
// one line in `error` when no folder has it, it cannot be loaded or it lacks `entry`. A
// module stays loaded until the program ends.
void* LoadModuleEntry(const std::string& file, const char* entry, std::string& error);
