#include "vmem/allocator.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "vmem/memory_options.hpp"
#include "vmem/run_time_error.hpp"

namespace {

struct Fault {
    int code;
};

using vmem::Hole;

class Allocator : public ::testing::Test {
protected:
    void SetUp() override {
        vmem::set_fatal_hook([](int code, std::string_view) { throw Fault{code}; });
        vmem::set_out_of_memory_hook({});
        vmem::set_free_list_reserve(4000);
        vmem::set_arena_size(64 * 1024);
        vmem::allocator_start(20480);
    }
    void TearDown() override {
        vmem::allocator_shutdown();
        vmem::set_arena_size(vmem::kDefaultArenaBytes);
        vmem::set_out_of_memory_hook({});
        vmem::set_fatal_hook({});
    }
    static std::uint32_t at(const void* p) {
        return static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(p) - vmem::heap_base());
    }
    static int fault_of(const std::function<void()>& f) {
        try {
            f();
        } catch (const Fault& e) {
            return e.code;
        }
        return 0;
    }
};

TEST_F(Allocator, StartLeavesTheReserveHoleForRecordsOnly) {
    EXPECT_EQ(vmem::low_reserve(), 20480);
    EXPECT_EQ(vmem::free_holes(), (std::vector<Hole>{{0, 20480}}));
    EXPECT_EQ(vmem::heap_top_offset(), 20480u + 8u);  // the 1-byte block, rounded
    EXPECT_EQ(vmem::heap_base()[0], vmem::guard_byte());
    EXPECT_EQ(vmem::heap_base()[vmem::heap_top_offset()], vmem::guard_byte());

    // Image buffers ignore the reserve hole, both in allocation and in the
    // largest free block; records take it first.
    const std::uint32_t top_room = 64 * 1024 - 8 - 4000 - (20480 + 8);
    EXPECT_EQ(vmem::largest_free_block(), top_room);
    EXPECT_EQ(vmem::total_free(), 20480u + (64 * 1024 - 8) - (20480 + 8));
    void* image = vmem::alloc_image_buffer(100);
    EXPECT_EQ(at(image), 20488u);
    void* record = vmem::alloc_record(100);
    EXPECT_EQ(at(record), 0u);
    EXPECT_EQ(vmem::free_holes(), (std::vector<Hole>{{104, 20480 - 104}}));
    EXPECT_EQ(vmem::heap_base()[104], vmem::guard_byte());

    // Once the top is full an image buffer still does not touch the reserve.
    EXPECT_EQ(vmem::alloc_image_buffer(top_room), nullptr);
    EXPECT_NE(vmem::alloc_record(20000), nullptr);
}

TEST_F(Allocator, HolesStayInAddressOrderAndMerge) {
    vmem::set_low_reserve(0);
    void* r = vmem::alloc_record(20480);  // fills the reserve hole exactly
    EXPECT_EQ(at(r), 0u);
    EXPECT_TRUE(vmem::free_holes().empty());
    std::vector<void*> b;
    for (int i = 0; i < 5; ++i) b.push_back(vmem::alloc_image_buffer(1000));
    const std::uint32_t base = at(b[0]);
    const std::uint32_t top = vmem::heap_top_offset();
    vmem::free_block(b[3], 1000);
    vmem::free_block(b[1], 1000);
    EXPECT_EQ(vmem::free_holes(), (std::vector<Hole>{{base + 1000, 1000}, {base + 3000, 1000}}));

    // A record takes the first fitting hole in address order and splits it.
    void* small = vmem::alloc_record(10);  // rounded to 16
    EXPECT_EQ(at(small), base + 1000);
    EXPECT_EQ(vmem::free_holes(), (std::vector<Hole>{{base + 1016, 984}, {base + 3000, 1000}}));
    // An image buffer prefers the top even though the hole fits.
    void* mid = vmem::alloc_image_buffer(500);
    EXPECT_EQ(at(mid), top);
    vmem::free_block(small, 10);

    // Freeing the block between two holes merges all three.
    vmem::free_block(b[2], 1000);
    EXPECT_EQ(vmem::free_holes(), (std::vector<Hole>{{base + 1000, 3000}}));
    // Freeing the block at the top lowers the top and absorbs the hole below.
    vmem::free_block(mid, 500);
    EXPECT_EQ(vmem::heap_top_offset(), top);
    vmem::free_block(b[4], 1000);
    EXPECT_EQ(vmem::heap_top_offset(), base + 1000);
    EXPECT_TRUE(vmem::free_holes().empty());
    EXPECT_EQ(vmem::heap_base()[base + 1000], vmem::guard_byte());
}

TEST_F(Allocator, OutOfMemoryHookAnswers) {
    const std::uint32_t too_big = 60000;
    std::vector<std::uint32_t> asked;
    vmem::set_out_of_memory_hook([&](std::uint32_t size) -> std::int16_t {
        asked.push_back(size);
        return 1;
    });
    EXPECT_EQ(vmem::alloc_image_buffer(too_big), nullptr);
    EXPECT_EQ(asked, std::vector<std::uint32_t>{too_big});

    // Retry: the hook frees memory (as swapping does) and the retry succeeds.
    void* big = vmem::alloc_image_buffer(30000);
    int calls = 0;
    vmem::set_out_of_memory_hook([&](std::uint32_t) -> std::int16_t {
        ++calls;
        if (big != nullptr) {
            vmem::free_block(big, 30000);
            big = nullptr;
        }
        return 2;
    });
    EXPECT_NE(vmem::alloc_image_buffer(35000), nullptr);
    EXPECT_EQ(calls, 1);

    for (std::int16_t answer : {0, 3, -1}) {
        vmem::set_out_of_memory_hook([answer](std::uint32_t) { return answer; });
        EXPECT_EQ(fault_of([&] { vmem::alloc_record(too_big); }), 204) << answer;
    }
}

TEST_F(Allocator, MisuseEndsWithItsRunTimeError) {
    void* a = vmem::alloc_image_buffer(64);
    void* b = vmem::alloc_image_buffer(64);
    const struct {
        const char* what;
        std::function<void()> call;
        int code;
    } cases[] = {
        {"image size 0", [] { vmem::alloc_image_buffer(0); }, 215},
        {"record size 0", [] { vmem::alloc_record(0); }, 216},
        {"free size 0", [&] { vmem::free_block(a, 0); }, 217},
        {"free null", [] { vmem::free_block(nullptr, 8); }, 212},
        {"free outside", [&] { int x; vmem::free_block(&x, 8); }, 213},
        {"free past top", [&] { vmem::free_block(b, 72); }, 213},
        {"free reserve hole", [] { vmem::free_block(vmem::heap_base(), 8); }, 213},
    };
    for (const auto& c : cases) EXPECT_EQ(fault_of(c.call), c.code) << c.what;

    vmem::free_block(a, 64);
    EXPECT_EQ(fault_of([&] { vmem::free_block(a, 64); }), 213) << "double free";

    // A write past the end of a block damages the guard of the free space.
    static_cast<std::uint8_t*>(b)[64] ^= 0xFF;
    EXPECT_EQ(fault_of([] { vmem::alloc_image_buffer(8); }), 210);
    vmem::heap_base()[0] ^= 0xFF;
    EXPECT_EQ(fault_of([] { vmem::alloc_record(8); }), 211);

    vmem::allocator_shutdown();
    for (auto call : std::vector<std::function<void()>>{
             [] { vmem::alloc_record(8); }, [] { vmem::alloc_image_buffer(8); },
             [] { vmem::largest_free_block(); }, [] { vmem::total_free(); }}) {
        EXPECT_EQ(fault_of(call), 203);
    }
}

// largest_free_block promises a size alloc_image_buffer can satisfy, whatever
// the reserve below the free list; the smallest arena the memory option
// accepts must hold one full-screen image next to the record reserve.
TEST_F(Allocator, LargestFreeBlockCanBeTaken) {
    for (std::uint16_t reserve : {4000, 4001, 4005}) {
        vmem::set_free_list_reserve(reserve);
        const std::uint32_t largest = vmem::largest_free_block();
        void* p = vmem::alloc_image_buffer(largest);
        EXPECT_NE(p, nullptr) << reserve;
        if (p != nullptr) vmem::free_block(p, largest);
        EXPECT_EQ(vmem::alloc_image_buffer(largest + 1), nullptr) << reserve;
    }

    vmem::set_arena_size(vmem::kMinArenaBytes);
    vmem::allocator_start(20480);
    vmem::set_free_list_reserve(4000);
    EXPECT_NE(vmem::alloc_image_buffer(112006), nullptr);
}

TEST_F(Allocator, FreeListRunningIntoTheTop) {
    vmem::set_low_reserve(0);
    vmem::set_free_list_reserve(0);
    vmem::alloc_record(20480);
    // Fill the heap with 16-byte blocks, then free every other one: each hole
    // needs 8 bytes of list below the end; 8 bytes are left over for one.
    std::vector<void*> blocks;
    while (void* p = vmem::alloc_image_buffer(16)) blocks.push_back(p);
    EXPECT_EQ(vmem::heap_top_offset(), 64u * 1024u - 8u);
    vmem::free_block(blocks[0], 16);
    EXPECT_EQ(fault_of([&] { vmem::free_block(blocks[2], 16); }), 214);
    // Freeing next to an existing hole needs no new entry.
    vmem::free_block(blocks[1], 16);
    EXPECT_EQ(vmem::free_holes(), (std::vector<Hole>{{20488, 32}}));
}

}  // namespace

#include "platform/ems.hpp"

namespace {

TEST(MemoryOptions, ArenaAndExpandedMemory) {
    // The values as the command line hands them over, then applied.
    const struct {
        const char* text;
        std::uint32_t arena;  // 0: refused
    } cases[] = {
        {"400000", 400000}, {"512K", 512 * 1024}, {"2M", 2 * 1024 * 1024},
        {"1000", 0},  // cannot hold one screen
        {"12x", 0},   {"", 0}, {"99999999M", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vmem::parse_arena_size(c.text).value_or(0), c.arena) << c.text;
    }
    platform::ProgramOptions o;
    o.arena_bytes = 400000;
    vmem::apply_memory_options(o);
    EXPECT_EQ(vmem::arena_size(), 400000u);
    vmem::set_arena_size(vmem::kDefaultArenaBytes);

    ASSERT_TRUE(vmem::parse_ems_pages("none", o.ems_pages, o.no_ems));
    vmem::apply_memory_options(o);
    EXPECT_FALSE(platform::ems_installed());
    ASSERT_TRUE(vmem::parse_ems_pages("40", o.ems_pages, o.no_ems));
    vmem::apply_memory_options(o);
    std::uint16_t free_pages = 0, total = 0;
    EXPECT_EQ(platform::ems_page_counts(free_pages, total), 0);
    EXPECT_EQ(total, 40);
    EXPECT_FALSE(vmem::parse_ems_pages("70000", o.ems_pages, o.no_ems));
    EXPECT_FALSE(vmem::parse_ems_pages("-1", o.ems_pages, o.no_ems));
    platform::ems_install(platform::kEmsDefaultPages);
}

}  // namespace
