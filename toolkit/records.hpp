// Every dynamic record of the toolkit comes from one place, so that the
// allocator behind it can be exchanged in a single spot.
#pragma once

#include <new>
#include <utility>

namespace toolkit {

template <typename T, typename... Args>
T* make_record(Args&&... args) {
    return new T{std::forward<Args>(args)...};
}

template <typename T>
void free_record(T* p) {
    delete p;
}

}  // namespace toolkit
