// The heap bytes a program holds at the moment of the call: the sanitizer allocator's own
// count under AddressSanitizer (freed blocks waiting in its quarantine are not counted),
// glibc's otherwise. A test compares the figure around calls that should keep nothing.
#ifndef TESTS_SUPPORT_LIVEHEAP_H
#define TESTS_SUPPORT_LIVEHEAP_H

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator statistics; GCC ships no header for them.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);

inline size_t LiveHeapBytes() { return __sanitizer_get_current_allocated_bytes(); }
#else
#include <malloc.h>

inline size_t LiveHeapBytes() { return mallinfo2().uordblks; }
#endif

#endif
