#pragma once
// Work cut into parts done on several threads at once.
#include <cstddef>

// How many processors this process may run on; at least 1.
std::size_t ProcessorsAvailable();

// Calls work(context, part) once for every part in [0, parts), on up to `threads` threads, the
// caller's among them, and returns when all are done. Each part must write only what is its
// own, so that what is done never depends on how many threads there were or which was first.
// A thread that cannot start leaves its parts to the others. False when a part could not be
// done (memory ran out in it): what it would have made is not there.
bool RunSideBySide(std::size_t parts, std::size_t threads, void (*work)(void*, std::size_t),
                   void* context);
