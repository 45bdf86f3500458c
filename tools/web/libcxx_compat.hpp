// Included before every source of the browser build (CMakeLists.txt): what
// the C++ library of Debian 12's Emscripten (LLVM 14's) lacks of C++20, so
// that the sources stay written for the desktop compilers.
#pragma once

#ifdef __cplusplus
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 150000
namespace std {

template <class T>
    requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}

// Reading a floating-point number: the longest prefix of the form the format
// allows (fixed: [-]digits[.digits]; otherwise also an exponent), read with
// strtod in the "C" locale's notation.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* digits = p;
    while (p != last && *p >= '0' && *p <= '9') ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && *p >= '0' && *p <= '9') ++p;
        any = any || p != fraction;
        if (!any) p = fraction - 1;
    }
    if (!any) return {first, errc::invalid_argument};
    if (fmt != chars_format::fixed && p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* exponent = e;
        while (e != last && *e >= '0' && *e <= '9') ++e;
        if (e != exponent) p = e;
    }
    const string text(first, p);
    char* end = nullptr;
    const double v = strtod(text.c_str(), &end);
    if (v == HUGE_VAL || v == -HUGE_VAL) return {p, errc::result_out_of_range};
    value = v;
    return {p, errc{}};
}

}  // namespace std
#endif
#endif
