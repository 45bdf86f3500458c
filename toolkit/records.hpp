// Every dynamic record of the toolkit comes from the allocator's record
// space, so that records keep their room when images fill the rest.
#pragma once

#include <new>

#include "vmem/allocator.hpp"

namespace toolkit {

// Ends the program in the fatal memory box (the allocator gave up).
[[noreturn]] void records_exhausted();

template <typename T>
T* make_record() {
    void* p = vmem::alloc_record(sizeof(T));
    if (p == nullptr) {
        records_exhausted();
    }
    return new (p) T{};
}

template <typename T>
void free_record(T* p) {
    if (p != nullptr) {
        p->~T();
        vmem::free_block(p, sizeof(T));
    }
}

}  // namespace toolkit
