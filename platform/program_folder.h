#pragma once
// Where the running program's file is, for what is installed beside it.
#include <string>

// The folder of the running program, ending in '/'; empty when the system does not say.
std::string ProgramFolder();
