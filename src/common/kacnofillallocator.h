// Buffers that are sized first and written after: growing one leaves the new elements
// default-initialised (for bytes, unset) instead of zeroing them, since the zero pass
// costs as much as the write that follows. resize(n, 0) and assign still fill.
#ifndef KACNOFILLALLOCATOR_H
#define KACNOFILLALLOCATOR_H

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <class T> class KaCNoFillAllocator : public std::allocator<T>
{
public:
    template <class U> struct rebind
    {
        using other = KaCNoFillAllocator<U>;
    };

    KaCNoFillAllocator() = default;
    template <class U> KaCNoFillAllocator(const KaCNoFillAllocator<U> &) noexcept {}

    // Default-initialises: for bytes, nothing is written.
    template <class U> void construct(U *Place) noexcept(std::is_nothrow_default_constructible<U>::value)
    {
        ::new (static_cast<void *>(Place)) U;
    }
    template <class U, class... Args> void construct(U *Place, Args &&...Values)
    {
        ::new (static_cast<void *>(Place)) U(std::forward<Args>(Values)...);
    }
};

using KaByteBuffer = std::vector<uint8_t, KaCNoFillAllocator<uint8_t>>;

#endif
