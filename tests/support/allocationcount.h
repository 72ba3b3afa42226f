// Counts every heap allocation of a program in AllocationCount; a test or benchmark reads
// the count around the calls it watches. Include it in one source file of a program only:
// without the sanitizer it replaces the program's operator new.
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
namespace
{
volatile long AllocationCount = 0;
}

#if defined(__SANITIZE_ADDRESS__)
namespace
{
// The sanitizer owns operator new; its allocator reports every allocation here. It
// takes the pair of hooks or neither.
void CountAllocation(const volatile void *, size_t) { AllocationCount = AllocationCount + 1; }
void IgnoreRelease(const volatile void *) {}
const int AllocationHookInstalled = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreRelease);
}
#else
void *operator new(std::size_t Size)
{
    AllocationCount = AllocationCount + 1;
    if (void *Block = std::malloc(Size == 0 ? 1 : Size))
        return Block;
    throw std::bad_alloc();
}
void operator delete(void *Block) noexcept { std::free(Block); }
void operator delete(void *Block, std::size_t) noexcept { std::free(Block); }
#endif

#endif
