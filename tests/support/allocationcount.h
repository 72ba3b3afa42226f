// Counts every heap allocation of a program in AllocationCount; a test or benchmark reads
// the count around the calls it watches. Any number of a program's source files may
// include it: the count, the sanitizer hooks and the replaced operator new exist once.
#ifndef TESTS_SUPPORT_ALLOCATIONCOUNT_H
#define TESTS_SUPPORT_ALLOCATIONCOUNT_H

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hook registration; GCC ships no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*Malloc)(const volatile void *, size_t),
                                                         void (*Free)(const volatile void *));
#endif

// Every allocation of the program is counted; a test reads the count around its calls.
inline volatile long AllocationCount = 0;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns operator new; its allocator reports every allocation here. It
// takes the pair of hooks or neither, installed once for the program.
inline void CountAllocation(const volatile void *, size_t) { AllocationCount = AllocationCount + 1; }
inline void IgnoreRelease(const volatile void *) {}
inline const int AllocationHookInstalled =
    __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreRelease);
#else
// Weak, so that each source file's copy links and one of them replaces the library's.
__attribute__((weak)) void *operator new(std::size_t Size)
{
    AllocationCount = AllocationCount + 1;
    if (void *Block = std::malloc(Size == 0 ? 1 : Size))
        return Block;
    throw std::bad_alloc();
}
__attribute__((weak)) void operator delete(void *Block) noexcept { std::free(Block); }
__attribute__((weak)) void operator delete(void *Block, std::size_t) noexcept { std::free(Block); }
#endif

#endif
