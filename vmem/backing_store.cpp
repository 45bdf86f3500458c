/*
 * Implements block stores over two media behind one allocate, write, read, release and close
 * interface: expanded memory, reached through a window of one mapped page, and a swap file,
 * reached in 32 KB chunks. Each open, close and block operation clears store_status first and
 * keeps the layout of blocks in the in-memory extents list. Block headers and data move through
 * medium_read and medium_write, which click the speaker before each piece they move. Releasing a
 * block changes only that list. A kept swap file gets the headers of its released blocks only when
 * close_store rewrites them, and reopening the file rebuilds the list by walking the headers from
 * position 0.
 */
#include "vmem/backing_store.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/clock.hpp"
#include "platform/ems.hpp"
#include "platform/speaker.hpp"
#include "vmem/block_header.hpp"

namespace vmem {
namespace {

// Process-wide settings and status words shared by every store, so the statuses describe the last
// operation on any store, not one per store.
struct Settings {
    bool access_click = true;
    std::uint16_t ems_first_pages = 25;
    std::uint16_t ems_grow_pages = 16;
    std::int16_t store_status = 0;
    std::int16_t ems_status = 0;
    StoreErrorHook hook;
};

// A function-local static, so the settings exist on first use, before any store is opened.
Settings& settings() {
    static Settings s;
    return s;
}

constexpr std::int32_t kPageBytes = static_cast<std::int32_t>(platform::kEmsPageBytes);
constexpr std::int32_t kMaxPosition = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t kClickHz = 500;
constexpr std::uint64_t kClickUs = 1000;

// Always answers false, so callers can return its result directly after it has set store_status
// and reported (0, operation) to the hook, if one is set.
bool fail(std::int16_t status, std::int16_t operation) {
    settings().store_status = status;
    if (settings().hook) settings().hook(0, operation);
    return false;
}

// Records the result byte of an expanded-memory call; false on failure.
bool ems_ok(std::uint8_t result) {
    // ems_status keeps every result, but store_status keeps only failures, so a later successful
    // expanded-memory call does not clear an earlier store error.
    settings().ems_status = result;
    if (result != 0) settings().store_status = result;
    return result == 0;
}

// ----- expanded memory ------------------------------------------------------

bool ems_allocate_more(Store& s, std::uint16_t pages) {
    // Each growth gets its own handle; ems_seek later finds the handle of an overall page by
    // walking these records in order and subtracting their page counts.
    std::uint16_t handle = 0;
    if (!ems_ok(platform::ems_allocate(pages, handle))) return false;
    s.ems.handles.push_back({handle, pages});
    s.ems.pages = static_cast<std::uint16_t>(s.ems.pages + pages);
    return true;
}

// Makes position p addressable through physical page 0, growing the store by
// the growth rule when p lies beyond the pages allocated so far.
bool ems_seek(Store& s, std::int64_t p) {
    const std::int64_t page = p / kPageBytes;
    // Page numbers are passed on as 16-bit values, so a position past page 0xFFFF fails as more
    // than the total.
    if (page > 0xFFFF) return ems_ok(platform::kEmsMoreThanTotal);
    if (page >= s.ems.pages) {
        const std::int64_t needed = page + 1 - s.ems.pages;
        std::uint16_t free_pages = 0;
        std::uint16_t total = 0;
        if (!ems_ok(platform::ems_page_counts(free_pages, total))) return false;
        const std::int64_t grow = ems_grow_pages();
        std::int64_t take = needed;
        // Growth rule, with ems_grow_pages 16: needing 3 pages with 100 free takes 16; needing 3
        // with 10 free takes all 10; needing 20 takes exactly 20.
        if (needed < grow && free_pages >= grow) {
            take = grow;
        } else if (needed < free_pages && free_pages < grow) {
            take = free_pages;
        }
        if (take > 0xFFFF || s.ems.pages + take > 0xFFFF) return ems_ok(platform::kEmsMoreThanTotal);
        if (!ems_allocate_more(s, static_cast<std::uint16_t>(take))) return false;
    }
    // Overall page -> page of its handle.
    std::int64_t logical = page;
    // Example: with handles of 25 and 16 pages, overall page 30 is skipped past the first handle
    // and mapped as page 5 of the second.
    for (const EmsHandleRecord& h : s.ems.handles) {
        if (logical < h.pages) {
            if (!ems_ok(platform::ems_map(0, static_cast<std::uint16_t>(logical), h.handle))) return false;
            // position and page_offset describe the mapped window until the next seek;
            // ems_transfer reads page_offset straight after this call.
            s.ems.position = static_cast<std::int32_t>(p);
            s.ems.page_offset = static_cast<std::uint16_t>(p % kPageBytes);
            return true;
        }
        logical -= h.pages;
    }
    return ems_ok(platform::kEmsBadLogicalPage);
}

// Copies between memory and the store in pieces that end at page boundaries.
template <typename Copy>
bool ems_transfer(Store& s, std::int64_t position, std::size_t bytes, Copy copy) {
    std::size_t done = 0;
    while (done < bytes) {
        if (!ems_seek(s, position + static_cast<std::int64_t>(done))) return false;
        // Only physical page 0 is mapped, so a piece stops at the end of the current page, and the
        // rest begins with a fresh seek at offset 0 of the next page.
        const std::size_t n = std::min<std::size_t>(bytes - done, kPageBytes - s.ems.page_offset);
        click();
        copy(platform::ems_physical_page(0).subspan(s.ems.page_offset, n), done);
        done += n;
    }
    return true;
}

bool ems_write(Store& s, std::int64_t position, std::span<const std::uint8_t> data) {
    return ems_transfer(s, position, data.size(), [&](std::span<std::uint8_t> window, std::size_t at) {
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), window.size(), window.begin());
    });
}

bool ems_read(Store& s, std::int64_t position, std::span<std::uint8_t> data) {
    return ems_transfer(s, position, data.size(), [&](std::span<std::uint8_t> window, std::size_t at) {
        std::copy(window.begin(), window.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
    });
}

// ----- both media -----------------------------------------------------------

// A file is read or written in chunks of at most 32 KB, each after a click:
// transfer(file position, offset in the data, length) moves one chunk and
// answers its result code.  Sets store_status on failure.
template <typename Transfer>
bool disk_chunks(std::int64_t position, std::size_t size, Transfer&& transfer) {
    // Example: 70000 bytes move as chunks of 32768, 32768 and 4464, each after its own click. The
    // hook is not called here; callers report the failure through fail.
    for (std::size_t done = 0; done < size; done += kDiskChunkBytes) {
        const std::size_t n = std::min(kDiskChunkBytes, size - done);
        click();
        const std::int16_t rc = transfer(position + static_cast<std::int64_t>(done), done, n);
        if (rc != 0) {
            settings().store_status = rc;
            return false;
        }
    }
    return true;
}

// Expanded memory moves page pieces, a file 32 KB chunks.
bool medium_write(Store& s, std::int64_t position, std::span<const std::uint8_t> data, bool seek) {
    // A true seek adds one click before the transfer. Header accesses pass true; the data that
    // follows a header read passes false.
    if (seek) click();
    if (s.is_ems) return ems_write(s, position, data);
    return disk_chunks(position, data.size(), [&](std::int64_t at, std::size_t done, std::size_t n) {
        return s.file.write_at(at, data.subspan(done, n));
    });
}

bool medium_read(Store& s, std::int64_t position, std::span<std::uint8_t> data, bool seek) {
    if (seek) click();
    if (s.is_ems) return ems_read(s, position, data);
    return disk_chunks(position, data.size(), [&](std::int64_t at, std::size_t done, std::size_t n) {
        return s.file.read_at(at, data.subspan(done, n));
    });
}

void insert_extent(Store& s, Extent e) {
    // Places e before the first extent with a lower start, which keeps the list in descending
    // start order.
    auto it = std::find_if(s.extents.begin(), s.extents.end(), [&](const Extent& x) { return x.start < e.start; });
    s.extents.insert(it, std::move(e));
}

// Matches only a block's exact header position, so a position inside a block is not found.
Extent* find_extent(Store& s, std::int32_t position) {
    for (Extent& e : s.extents) {
        if (e.start == position) return &e;
    }
    return nullptr;
}

// Reads and checks the header of the in-use block at `position`: its data
// length must fit both the block and the caller's buffer.
bool block_data_length(Store& s, std::int32_t position, std::size_t room, std::int32_t& length) {
    // An unknown or released position fails as not allocated before the medium is touched.
    const Extent* e = find_extent(s, position);
    if (e == nullptr || e->free) {
        settings().store_status = kStatusNotAllocated;
        return false;
    }
    HeaderBytes raw{};
    if (!medium_read(s, position, raw, true)) return false;
    BlockHeader h;
    // The checksum must match, the header must fit in the block, the data must fit after the
    // header, the block must fit its extent, and the data must fit the caller's buffer.
    if (!decode_header(raw, h) || h.data_length < 0 || h.length < kHeaderBytes ||
        h.data_length > h.length - kHeaderBytes || h.length > e->last - e->start ||
        static_cast<std::size_t>(h.data_length) > room) {
        settings().store_status = kStatusBadHeader;
        return false;
    }
    length = h.data_length;
    return true;
}

using HeaderReader = std::function<bool(std::int64_t position, HeaderBytes& out)>;

// Walks the headers from position 0 up to `end`; each next header lies just
// after the previous block.  Every header must have a matching checksum and
// describe a block that fits the file.
bool walk(std::int64_t end, const HeaderReader& read, std::vector<Extent>& extents) {
    extents.clear();
    std::int64_t position = 0;
    while (position < end) {
        HeaderBytes raw{};
        BlockHeader h;
        // A block's last byte is position + length, so a length of kHeaderBytes − 1 is the
        // smallest block that holds a header, and position + length < end keeps that last byte
        // inside the file. Released blocks are not checked against their data length.
        const bool ok = end - position >= kHeaderBytes && read(position, raw) && decode_header(raw, h) &&
                        h.length >= kHeaderBytes - 1 && position + h.length < end && h.free <= 1 &&
                        raw[8] <= 4 && h.data_length >= 0 &&
                        (h.free == 1 || h.data_length <= h.length - kHeaderBytes);
        if (!ok) {
            extents.clear();
            return false;
        }
        const auto start = static_cast<std::int32_t>(position);
        // Positions rise during the walk, so inserting at the front gives the descending order
        // used everywhere else.
        extents.insert(extents.begin(), Extent{start, start + h.length, h.tag, h.free == 1});
        // The next header sits one byte past this block's last position: a block at 0 with length
        // 63 puts the next header at 64.
        position += std::int64_t{h.length} + 1;
    }
    return true;
}

}  // namespace

bool access_click() { return settings().access_click; }
void set_access_click(bool on) { settings().access_click = on; }
std::uint16_t ems_first_pages() { return settings().ems_first_pages; }
void set_ems_first_pages(std::uint16_t pages) { settings().ems_first_pages = pages; }
std::uint16_t ems_grow_pages() { return settings().ems_grow_pages; }
void set_ems_grow_pages(std::uint16_t pages) { settings().ems_grow_pages = pages; }

std::int16_t store_status() { return settings().store_status; }
std::int16_t ems_status() { return settings().ems_status; }
void reset_statuses() {
    settings().store_status = 0;
    settings().ems_status = 0;
}

void set_store_status(std::int16_t status) { settings().store_status = status; }

void set_store_error_hook(StoreErrorHook hook) { settings().hook = std::move(hook); }

void click() {
    if (!settings().access_click) return;
    // Each click is a 500 Hz tone held for 1000 microseconds, and nothing at all when access_click
    // is off.
    platform::speaker_set_divisor(static_cast<std::uint16_t>(platform::kSpeakerClockHz / kClickHz));
    platform::speaker_on();
    platform::sleep_us(kClickUs);
    platform::speaker_off();
}

bool open_ems_store(Store& s) {
    settings().store_status = 0;
    // s starts over as an empty store; only handles taken below belong to it.
    s = Store{};
    s.is_ems = true;
    s.mode = kModeEms;
    std::uint16_t free_pages = 0;
    std::uint16_t total = 0;
    if (!ems_ok(platform::ems_page_counts(free_pages, total))) return fail(settings().store_status, kStoreOpOpen);
    if (!ems_allocate_more(s, std::min(ems_first_pages(), free_pages))) {
        return fail(settings().store_status, kStoreOpOpen);
    }
    if (!ems_ok(platform::ems_page_frame(s.ems.frame_segment)) ||
        !ems_ok(platform::ems_map(0, 0, s.ems.handles.front().handle))) {
        // The statuses of the failed call are saved, so the release of the handle cannot change
        // what fail reports; s is then reset to an empty, closed store.
        const std::int16_t status = settings().store_status;
        const std::int16_t ems = settings().ems_status;
        platform::ems_release(s.ems.handles.front().handle);
        settings().ems_status = ems;
        s = Store{};
        return fail(status, kStoreOpOpen);
    }
    s.open = true;
    return true;
}

bool open_disk_store(Store& s, const std::string& path, std::int16_t mode) {
    settings().store_status = 0;
    s = Store{};
    s.mode = mode;
    // Mode 2 always starts with an empty file; any other mode opens an existing file or creates
    // one.
    const std::int16_t rc = mode == kModeTemporary ? s.file.create(path) : s.file.open_or_create(path);
    if (rc != 0) return fail(rc, kStoreOpOpen);
    if (mode == kModeKeep) {
        std::int64_t size = 0;
        if (const std::int16_t r = s.file.size(size); r != 0) {
            s.file.close();
            return fail(r, kStoreOpOpen);
        }
        // Reading the headers of a kept file costs one click per header.
        const HeaderReader read = [&](std::int64_t position, HeaderBytes& out) {
            click();
            return s.file.read_at(position, out) == 0;
        };
        // Positions are 32-bit, so a file larger than kMaxPosition is refused like a bad header;
        // on either failure the file is closed and s stays closed.
        if (size > kMaxPosition || !walk(size, read, s.extents)) {
            s.file.close();
            s.extents.clear();
            return fail(kStatusBadHeader, kStoreOpOpen);
        }
        // close_store truncates a kept file to this end, which later allocations and releases
        // move.
        s.end = static_cast<std::int32_t>(size);
    }
    s.open = true;
    return true;
}

std::int32_t allocate_block(Store& s, std::int32_t data_length) {
    settings().store_status = 0;
    // A negative or oversized request fails with the write-error code before anything is touched,
    // and the position returned is 0.
    if (data_length < 0 || data_length > kMaxPosition - 2 * kHeaderBytes) {
        fail(platform::kIoWriteError, kStoreOpAllocate);
        return 0;
    }
    const std::int32_t length = block_length(data_length);
    // First fit among released blocks, highest first.
    auto fit = std::find_if(s.extents.begin(), s.extents.end(),
                            [&](const Extent& e) { return e.free && e.last - e.start >= length; });
    std::int32_t position = 0;
    if (fit != s.extents.end()) {
        position = fit->start;
    } else {
        // Written as a subtraction so the test itself cannot overflow int32.
        if (s.end > kMaxPosition - length - 1) {
            fail(s.is_ems ? static_cast<std::int16_t>(platform::kEmsMoreThanTotal) : platform::kIoWriteError,
                 kStoreOpAllocate);
            return 0;
        }
        position = s.end;
        // An expanded-memory store grows first, by seeking to the first byte past the new block,
        // so every page that the block covers exists before its header is written.
        if (s.is_ems && !ems_seek(s, std::int64_t{s.end} + length + 1)) {
            fail(settings().store_status, kStoreOpAllocate);
            return 0;
        }
    }
    const HeaderBytes header = encode_header(length, data_length, kImageTag, 0);
    if (!medium_write(s, position, header, true)) {
        fail(settings().store_status, kStoreOpAllocate);
        return 0;
    }
    // extents and end change only after the header write succeeds, so a failed write leaves both
    // as they were.
    if (fit != s.extents.end()) {
        // Example: a released extent {100, 299} and length 63 put the block at 100..163 and leave
        // {164, 299}; a block of the extent's exact size moves start past last, and the extent is
        // erased.
        fit->start += length + 1;
        if (fit->last < fit->start) s.extents.erase(fit);
    } else {
        s.end += length + 1;
    }
    insert_extent(s, Extent{position, position + length, std::string(kImageTag), false});
    return position;
}

void write_block(Store& s, std::int32_t position, std::span<const std::uint8_t> data) {
    settings().store_status = 0;
    std::int32_t length = 0;
    if (!block_data_length(s, position, data.size(), length) ||
        !medium_write(s, std::int64_t{position} + kHeaderBytes, data.first(static_cast<std::size_t>(length)), false)) {
        fail(settings().store_status, kStoreOpWrite);
    }
}

void read_block(Store& s, std::int32_t position, std::span<std::uint8_t> data) {
    settings().store_status = 0;
    std::int32_t length = 0;
    if (!block_data_length(s, position, data.size(), length) ||
        !medium_read(s, std::int64_t{position} + kHeaderBytes, data.first(static_cast<std::size_t>(length)), false)) {
        fail(settings().store_status, kStoreOpRead);
    }
}

void release_block(Store& s, std::int32_t position) {
    settings().store_status = 0;
    Extent* e = find_extent(s, position);
    if (e == nullptr || e->free) {
        fail(kStatusNotAllocated, kStoreOpFree);
        return;
    }
    // The medium is not touched; its header still shows the block as in use until a kept file is
    // closed.
    e->free = true;
    // Released blocks at the end give their room back.
    while (!s.extents.empty() && s.extents.front().free && s.end <= s.extents.front().last + 1) {
        s.end = s.extents.front().start;
        s.extents.erase(s.extents.begin());
    }
    // Neighbouring released blocks become one.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i + 1 < s.extents.size(); ++i) {
            Extent& upper = s.extents[i];
            const Extent& lower = s.extents[i + 1];
            if (upper.free && lower.free && lower.last + 1 == upper.start) {
                upper.start = lower.start;
                s.extents.erase(s.extents.begin() + static_cast<std::ptrdiff_t>(i + 1));
                changed = true;
            }
        }
    }
}

void close_store(Store& s) {
    settings().store_status = 0;
    // Closing a store that is not open does nothing and leaves store_status at 0.
    if (!s.open) return;
    std::int16_t status = 0;
    if (s.is_ems) {
        for (const EmsHandleRecord& h : s.ems.handles) {
            // Every handle is released even after one fails; the status of the first failure is
            // the one reported.
            if (!ems_ok(platform::ems_release(h.handle)) && status == 0) status = settings().store_status;
        }
    } else if (s.mode == kModeKeep) {
        // Truncating to end drops the released blocks that release_block trimmed from the top.
        if (const std::int16_t rc = s.file.truncate(s.end); rc != 0) status = rc;
        // Ascending order, so that a released piece too short for a header
        // can be handed to the block just below it.
        for (auto it = s.extents.rbegin(); it != s.extents.rend() && status == 0; ++it) {
            std::int32_t start = it->start;
            std::int32_t length = it->last - it->start;
            std::int32_t data_length = 0;
            std::uint8_t flag = 1;
            std::string tag = it->tag;
            if (!it->free) continue;
            if (length < kHeaderBytes - 1) {
                // Such a piece is the rest of a reused block and always lies
                // right above the block that took its place.
                if (it == s.extents.rbegin() || std::prev(it)->last + 1 != it->start) {
                    status = kStatusBadHeader;
                    break;
                }
                const Extent& below = *std::prev(it);
                HeaderBytes raw{};
                BlockHeader h;
                if (!medium_read(s, below.start, raw, true) || !decode_header(raw, h)) {
                    status = settings().store_status != 0 ? settings().store_status : kStatusBadHeader;
                    break;
                }
                // The lower block's header is rewritten with its length stretched over the piece,
                // keeping its data length, flag and tag, so the next walk sees one block where
                // there were two extents.
                start = below.start;
                length = it->last - below.start;
                data_length = h.data_length;
                flag = h.free;
                tag = h.tag;
            }
            // A released block gets data length 0 and flag 1, so the walk on reopening marks it
            // free again.
            if (!medium_write(s, start, encode_header(length, data_length, tag, flag), true)) {
                status = settings().store_status;
            }
        }
        if (const std::int16_t rc = s.file.close(); rc != 0 && status == 0) status = rc;
    } else {
        const std::string path = s.file.path();
        if (const std::int16_t rc = s.file.close(); rc != 0) status = rc;
        // Already gone (deleted by a stop signal that the program survived)
        // is as good as deleted.
        if (const std::int16_t rc = platform::remove_file(path);
            rc != 0 && rc != platform::kIoFileNotFound && status == 0) {
            status = rc;
        }
    }
    // The in-memory state is reset even when a step failed; any error is reported afterwards,
    // through fail.
    s.extents.clear();
    s.end = 0;
    s.open = false;
    s.ems = EmsPageMap{};
    if (status != 0) fail(status, kStoreOpClose);
}

bool walk_block_headers(std::span<const std::uint8_t> image, std::vector<Extent>& extents) {
    const HeaderReader read = [&](std::int64_t position, HeaderBytes& out) {
        // Refuses any header that would run past the image, so a truncated image fails the walk
        // instead of being read out of range; no clicks are made.
        if (position < 0 || static_cast<std::uint64_t>(position) + kHeaderBytes > image.size()) return false;
        std::copy_n(image.begin() + position, kHeaderBytes, out.begin());
        return true;
    };
    return std::ssize(image) <= kMaxPosition && walk(static_cast<std::int64_t>(image.size()), read, extents);
}

}  // namespace vmem
