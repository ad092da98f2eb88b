#pragma once
// Array access that tolerates a bad index or a missing element.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <vector>

namespace NXArray {

inline constexpr int kNotFound = INT32_MAX;

// The element, or null when the index is not below the count.
template <class T>
const T* safeObjectAtIndex(const std::vector<T>& items, std::size_t index)
{
    return index < items.size() ? &items[index] : nullptr;
}

// The index of the first equal element, or kNotFound.
template <class T, class U>
int safeIndexOfObject(const std::vector<T>& items, const U& value)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == value)
            return static_cast<int>(i);
    }
    return kNotFound;
}

// The index of the first element that is the very object (for lists of pointers or
// smart pointers), or kNotFound.
template <class P, class T>
int safeIndexOfObjectByMatchingAddress(const std::vector<P>& items, const T* object)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (std::to_address(items[i]) == object)
            return static_cast<int>(i);
    }
    return kNotFound;
}

} // namespace NXArray
