// Reopening a kept swap file walks its block headers.  Any file must either
// be refused with status 188 or give extents that tile the file exactly; a
// file that was accepted must still be accepted after blocks have been
// allocated, released and the store closed again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/ems.hpp"
#include "vmem/backing_store.hpp"
#include "vmem/block_header.hpp"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Extents walked from a file each start with a header.  In an open store a
// released block that a smaller one reused keeps its rest as a piece that
// may be too short for a header (it is handed to the block below when the
// store is closed): there each extent only holds at least one position.
enum class Pieces { WithHeaders, MayBeShort };

void check_tiling(const std::vector<vmem::Extent>& extents, std::int64_t end, Pieces pieces) {
    std::int64_t next = end;
    for (const vmem::Extent& e : extents) {
        check(e.last + 1 == next, "extents tile the file");
        if (pieces == Pieces::WithHeaders || !e.free) {
            check(e.last - e.start >= vmem::kHeaderBytes - 1, "room for a header");
        } else {
            check(e.last >= e.start, "no empty piece");
        }
        next = e.start;
    }
    check(next == 0, "extents start at 0");
}

const std::string& file_path() {
    static const std::string path = "/tmp/fuzz_swap_walk_" + std::to_string(::getpid()) + ".bin";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte steers the operations done after a successful open.
    if (size == 0 || size > 1 << 16) return 0;
    const std::uint8_t steer = data[0];
    const std::span<const std::uint8_t> image(data + 1, size - 1);
    vmem::set_access_click(false);

    std::vector<vmem::Extent> extents;
    const bool ok = vmem::walk_block_headers(image, extents);
    if (!ok) {
        check(extents.empty(), "nothing kept from a refused file");
    } else {
        check_tiling(extents, static_cast<std::int64_t>(image.size()), Pieces::WithHeaders);
    }

    // The same file through the real store.
    if (FILE* f = std::fopen(file_path().c_str(), "wb")) {
        std::fwrite(image.data(), 1, image.size(), f);
        std::fclose(f);
    }
    vmem::Store s;
    const bool opened = vmem::open_disk_store(s, file_path(), vmem::kModeKeep);
    check(opened == ok, "store and walk agree");
    if (!opened) {
        check(vmem::store_status() == vmem::kStatusBadHeader, "status 188");
        return 0;
    }
    check(s.extents == extents, "same extents");

    // Release every in-use block the steering byte picks, allocate a few, close.
    for (std::size_t i = 0; i < extents.size(); ++i) {
        if (!extents[i].free && ((steer >> (i % 8)) & 1)) vmem::release_block(s, extents[i].start);
    }
    std::vector<std::uint8_t> fill(static_cast<std::size_t>(steer) * 3, 0xA5);
    for (int n = 0; n < (steer & 3); ++n) {
        const std::int32_t p = vmem::allocate_block(s, static_cast<std::int32_t>(fill.size()) >> n);
        check(vmem::store_status() == 0, "allocation");
        vmem::write_block(s, p, fill);
        check(vmem::store_status() == 0, "write");
        if (n == 1) vmem::release_block(s, p);
    }
    check_tiling(s.extents, s.end, Pieces::MayBeShort);
    const std::vector<vmem::Extent> before = s.extents;
    vmem::close_store(s);
    check(vmem::store_status() == 0, "close");

    vmem::Store again;
    check(vmem::open_disk_store(again, file_path(), vmem::kModeKeep), "reopens after close");
    check_tiling(again.extents, again.end, Pieces::WithHeaders);
    // The same blocks, except that a released piece too short for a header
    // now belongs to the block below it.
    std::vector<vmem::Extent> expected;
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        if (it->free && it->last - it->start < vmem::kHeaderBytes - 1) {
            expected.front().last = it->last;
        } else {
            expected.insert(expected.begin(), *it);
        }
    }
    check(again.extents == expected, "reopened extents match the closed store");
    vmem::close_store(again);
    return 0;
}
