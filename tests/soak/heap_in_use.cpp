#include "heap_in_use.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define VOXTREL_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOXTREL_SOAK_ASAN 1
#endif
#endif

#ifdef VOXTREL_SOAK_ASAN
// AddressSanitizer's allocator replaces the C library's, whose statistics then say nothing.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
std::size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
std::size_t HeapInUse() { return mallinfo2().uordblks; }
#endif
