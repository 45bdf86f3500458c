// Included before every source of the browser build (tools/web/web.cmake):
// what the C++ library of the Emscripten of Debian 12 (LLVM 14) lacks of
// C++20, so that the sources stay written for the desktop compilers.
#pragma once

#ifdef __cplusplus
#include <memory>
#include <type_traits>

#ifndef __cpp_lib_smart_ptr_for_overwrite
namespace std {
template <class T>
    requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
}  // namespace std
#endif
#endif
