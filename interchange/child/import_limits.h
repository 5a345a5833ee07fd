#pragma once
// The limits of one import child, grown with what it reads from a small floor, so that a file
// of a few bytes that would take the reader a minute or gigabytes is refused within two
// seconds, while a real model has room to spare.
#include <cstdint>
#include <string>

#include "interchange/child/child_start.h"

// The bytes an import of `path` reads: the file, and the regular files in its folder or below
// it that it names (an OBJ's materials, a glTF's buffers) as far as they exist. What names
// them is looked for in the file's first 4 MiB.
std::uint64_t BytesToRead(const std::string& path);

// For an import that reads `bytes`, with whole MiB counted down (M):
//   address space   256 MiB + 32 MiB x M, at most `ceilingMiB`
//   processor time  1 s + 1 s x M, at most 60 s
//   in all          twice the processor time, at most 120 s
ImportLimits LimitsForBytes(std::uint64_t bytes, std::uint64_t ceilingMiB);

// The limits for the import of `path`: LimitsForBytes(BytesToRead(path)) under a quarter of
// the machine's memory; VOXTREL_IMPORT_MEMORY_MIB, when set, gives the address space in MiB.
ImportLimits ImportLimitsFor(const std::string& path);
