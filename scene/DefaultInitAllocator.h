// An allocator whose value-less construct leaves the element uninitialised, so that
// resize() of a vector of plain numbers about to be written in full costs no zero-fill.
#pragma once

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <class T> class DefaultInitAllocator : public std::allocator<T> {
public:
    template <class U> struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <class U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Lists with either allocator compare by their elements, as two std::vectors do.
template <class T>
bool operator==(const std::vector<T>& a, const std::vector<T, DefaultInitAllocator<T>>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
template <class T>
bool operator==(const std::vector<T, DefaultInitAllocator<T>>& a, const std::vector<T>& b)
{
    return b == a;
}
