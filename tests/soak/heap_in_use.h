#pragma once
// The bytes that the program holds on the heap right now: what a leak makes grow.
#include <cstddef>

std::size_t HeapInUse();

// How much a run may grow the heap after its first thousand cycles: far less than one
// leaked allocation per cycle over the following nine thousand.
inline constexpr std::size_t kHeapGrowthTolerance = 64 * 1024;
