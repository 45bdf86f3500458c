/*
 * Keeps an expanded-memory store and a swap-file store in one shared record and routes image
 * blocks between them by handle. store_image tries expanded memory first, then a swap file opened
 * on demand in the first place with room; load and free choose the store by bit 31. Each public
 * operation clears the store status, then passes any failure to the error hook.
 */
#include "vmem/virtual_memory.hpp"

#include <cstdlib>
#include <utility>

#include "platform/block_file.hpp"
#include "platform/clock.hpp"
#include "platform/ems.hpp"
#include "platform/exit_steps.hpp"
#include "platform/exit_cleanup.hpp"
#include "vmem/allocator.hpp"

namespace vmem {
namespace {

// ems_tried stops store_image from retrying a failed expanded-memory open until
// virtual_memory_start; exit_chained registers the exit step once.
struct Stores {
    Store ems;
    Store swap;
    bool ems_tried = false;
    VirtualMemoryErrorHook hook;
    FreeSpaceProbe probe;
    bool exit_chained = false;
};

Stores& stores() {
    static Stores s;
    return s;
}

void chain_exit_step();

void report(std::int16_t operation) {
    // Only a nonzero status reaches the hook, and the hook's answer is ignored.
    if (store_status() != 0 && stores().hook) stores().hook(0, operation);
}

std::optional<std::uint64_t> free_space(const std::string& directory) {
    return stores().probe ? stores().probe(directory) : platform::free_bytes(directory);
}

// The current directory when its file system has room for the image, else the
// temporary directory.  A place where the file cannot be created is passed
// over; the status of the last failure remains (299 when no place had room).
void open_swap_file(std::size_t image_bytes) {
    Stores& st = stores();
    chain_exit_step();  // also when the program forgot virtual_memory_start
    const std::string places[] = {".", platform::temp_directory()};
    std::int16_t status = kStatusNoRoom;
    for (const std::string& dir : places) {
        const auto room = free_space(dir);
        // Free space must exceed the image size, and an unknown answer skips the place; e.g. 4000
        // free bytes refuse a 4000-byte image.
        if (!room || *room <= image_bytes) continue;
        const std::string path = platform::absolute_path(dir == "." ? kSwapFileName : dir + "/" + kSwapFileName);
        // Known to the signal handler before the file exists.
        platform::delete_on_signal(path);
        if (open_disk_store(st.swap, path, kModeTemporary)) return;
        // A place that failed leaves no path registered for deletion.
        platform::forget_delete_on_signal(path);
        status = store_status();
    }
    set_store_status(status);
}

Store* store_of(std::int32_t handle) {
    Stores& st = stores();
    // A handle for a closed store yields null, which callers report as not allocated.
    Store& s = (handle & kEmsHandleBit) != 0 ? st.ems : st.swap;
    return s.open ? &s : nullptr;
}

// The exit step: quiet hooks, stores closed, swap file gone.
void exit_step() {
    // The hooks are reset first so that closing at exit does not call back into hooks the program
    // installed.
    set_store_error_hook({});
    set_virtual_memory_error_hook({});
    set_out_of_memory_hook({});
    close_backing_stores();
}

void chain_exit_step() {
    Stores& st = stores();
    if (st.exit_chained) return;
    st.exit_chained = true;
    // Everything the exit step touches must be built before it is registered,
    // so that it is destroyed only after the step has run.
    static_cast<void>(low_reserve());
    static_cast<void>(store_status());
    static_cast<void>(platform::ems_installed());
    static_cast<void>(platform::now_us());
    platform::set_exit_step(platform::ExitStep::VirtualMemory, &exit_step);
}

}  // namespace

void virtual_memory_start() {
    Stores& st = stores();
    chain_exit_step();
    close_backing_stores();
    st.ems_tried = false;
    set_free_list_reserve(2000);
    set_low_reserve(0);
    set_store_error_hook({});
    set_virtual_memory_error_hook({});
    set_out_of_memory_hook({});
    reset_statuses();
}

std::int32_t store_image(std::span<const std::uint8_t> image) {
    Stores& st = stores();
    set_store_status(0);
    // Expanded memory is tried at most once per start; after a failed open, images go straight to
    // the swap file.
    if (!st.ems.open && !st.ems_tried && platform::ems_installed()) {
        st.ems_tried = true;
        open_ems_store(st.ems);
    }
    // The block length passed to allocate_block is clamped to the largest int32.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(image.size(), 0x7FFFFFFF));
    std::int32_t handle = 0;
    bool placed = false;
    if (st.ems.open) {
        const std::int32_t position = allocate_block(st.ems, length);
        // Only a zero status after allocation counts as placed; otherwise the swap file is tried.
        if (store_status() == 0) {
            placed = true;
            handle = position | kEmsHandleBit;
            write_block(st.ems, position, image);
        }
    }
    if (!placed) {
        // The free-space check uses the size of the first image that reaches the swap file.
        if (!st.swap.open) open_swap_file(image.size());
        if (st.swap.open) {
            const std::int32_t position = allocate_block(st.swap, length);
            if (store_status() == 0) {
                handle = position;
                write_block(st.swap, position, image);
            }
        }
    }
    report(kVmOpStore);
    // The handle stays 0 when neither store took the image.
    return handle;
}

void load_image(std::span<std::uint8_t> buffer, std::int32_t handle) {
    set_store_status(0);
    if (Store* s = store_of(handle)) {
        read_block(*s, handle & ~kEmsHandleBit, buffer);
    } else {
        set_store_status(kStatusNotAllocated);
    }
    report(kVmOpLoad);
}

void free_stored_image(std::int32_t handle) {
    set_store_status(0);
    if (Store* s = store_of(handle)) {
        release_block(*s, handle & ~kEmsHandleBit);
    } else {
        set_store_status(kStatusNotAllocated);
    }
    report(kVmOpFree);
}

void close_backing_stores() {
    Stores& st = stores();
    // The first failure is kept: a swap-file close error is reported only if the expanded-memory
    // close succeeded.
    std::int16_t status = 0;
    if (st.ems.open) {
        close_store(st.ems);
        status = store_status();
    }
    if (st.swap.open) {
        // The path is copied before closing, since it is still needed afterwards to drop the
        // signal-time deletion.
        const std::string path = st.swap.file.path();
        close_store(st.swap);
        platform::forget_delete_on_signal(path);
        if (status == 0) status = store_status();
    }
    set_store_status(status);
    report(kVmOpClose);
}

void set_virtual_memory_error_hook(VirtualMemoryErrorHook hook) { stores().hook = std::move(hook); }
void set_free_space_probe(FreeSpaceProbe probe) { stores().probe = std::move(probe); }

const Store* ems_store() { return stores().ems.open ? &stores().ems : nullptr; }
const Store* swap_store() { return stores().swap.open ? &stores().swap : nullptr; }
std::string swap_file_path() { return stores().swap.open ? stores().swap.file.path() : std::string(); }

}  // namespace vmem
