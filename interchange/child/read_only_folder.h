#pragma once
// The import child's confinement by the kernel, beside the importer's own (confined_files.h):
// where the system offers Landlock, the process gives up reading anything but the model's
// folder (and the input itself), and writing, running or connecting anywhere.
#include <string>

// Confines this process for good to reading the folder of `input`; false where the kernel
// offers no such confinement or it could not be set, which leaves the process as it was.
bool ReadOnlyModelFolder(const std::string& input);
