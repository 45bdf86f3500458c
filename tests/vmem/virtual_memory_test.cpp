/*
 * Tests the layer that moves images out of memory: store_image puts bytes into the expanded-memory
 * store when it can and into the swap file VIRTRAM.$$$ otherwise, and returns the block position
 * as a handle, with kEmsHandleBit set for expanded memory. load_image and free_stored_image take
 * that handle back. Failures go to store_status and to the virtual-memory hook recorded in
 * vm_calls. The swap file goes to the current or the temporary directory by free space, never over
 * an existing file, and is removed on close, stop signals, fatal errors and exit.
 */
#include "vmem/virtual_memory.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <deque>
#include <fstream>

#include "platform/block_file.hpp"

#include "store_fixture.hpp"
#include "vmem/allocator.hpp"
#include "vmem/run_time_error.hpp"

namespace {

using vmem_test::HookCall;
using vmem_test::StoreTest;

constexpr std::size_t kFullScreen = 112006;

TEST_F(StoreTest, ExpandedMemoryFullFallsOverToTheSwapFile) {
    // The first image needs 112033 positions, seven pages; the second would need 224066, more than
    // 10 pages, so it goes to the swap file while store_status stays 0 and ems_status keeps the
    // manager's code.
    platform::ems_install(10);  // 160 KB: room for one full-screen image
    const auto first = pattern(kFullScreen, 1);
    const auto second = pattern(kFullScreen, 2);
    const auto third = pattern(5000, 3);
    const std::int32_t h1 = vmem::store_image(first);
    EXPECT_EQ(vmem::store_status(), 0);
    const std::int32_t h2 = vmem::store_image(second);
    EXPECT_EQ(vmem::store_status(), 0);
    EXPECT_EQ(vmem::ems_status(), platform::kEmsMoreThanFree);
    const std::int32_t h3 = vmem::store_image(third);  // still fits the pages held

    EXPECT_EQ(h1, 0 | vmem::kEmsHandleBit);
    EXPECT_EQ(h2, 0);
    // The third block starts right after the first, at 112032 + 1, and its 5024 positions still
    // fit in the 10 pages.
    EXPECT_EQ(h3, (112032 + 1) | vmem::kEmsHandleBit);
    ASSERT_NE(vmem::swap_store(), nullptr);
    EXPECT_EQ(vmem::swap_file_path(), (dir_ / "cwd" / "VIRTRAM.$$$").string());
    EXPECT_TRUE(std::filesystem::exists("VIRTRAM.$$$"));
    EXPECT_TRUE(vm_calls.empty());

    // Loaded and freed in mixed order; once all are freed both stores trim back to end 0.
    for (const auto& [h, data] : {std::pair{h2, &second}, {h1, &first}, {h3, &third}}) {
        std::vector<std::uint8_t> back(data->size());
        vmem::load_image(back, h);
        vmem::free_stored_image(h);
        EXPECT_EQ(vmem::store_status(), 0);
        EXPECT_EQ(back, *data);
    }
    EXPECT_EQ(vmem::swap_store()->end, 0);
    EXPECT_EQ(vmem::ems_store()->end, 0);

    vmem::close_backing_stores();
    EXPECT_FALSE(std::filesystem::exists("VIRTRAM.$$$"));
    EXPECT_EQ(platform::ems_open_handles(), 0);
}

TEST_F(StoreTest, SwapFilePlaceAndNoRoom) {
    platform::ems_uninstall();
    std::uint64_t cwd_room = 0;
    std::uint64_t tmp_room = 0;
    // Reports the free bytes of a directory: "." is the current one, anything else the temporary
    // one.
    vmem::set_free_space_probe([&](const std::string& dir) -> std::optional<std::uint64_t> {
        return dir == "." ? cwd_room : tmp_room;
    });
    const auto image = pattern(1000, 5);

    // Neither place has more free bytes than the image: 299, reported once.
    cwd_room = 1000;
    // A place needs strictly more free bytes than the image, so 1000 free bytes for a 1000-byte
    // image are not enough.
    tmp_room = 999;
    vmem::store_image(image);
    EXPECT_EQ(vmem::store_status(), vmem::kStatusNoRoom);
    EXPECT_EQ(vm_calls, (std::vector<HookCall>{{0, vmem::kVmOpStore}}));
    EXPECT_EQ(vmem::swap_store(), nullptr);

    // The temporary directory when the current one is full.
    tmp_room = 1001;
    const std::int32_t h = vmem::store_image(image);
    EXPECT_EQ(vmem::store_status(), 0);
    EXPECT_EQ(vmem::swap_file_path(), (dir_ / "tmp" / "VIRTRAM.$$$").string());
    std::vector<std::uint8_t> back(1000);
    vmem::load_image(back, h);
    EXPECT_EQ(back, image);

    // Unknown handles and handles of a store that is not open.
    vm_calls.clear();
    // The second free finds nothing at h, and the load with the bit set asks an expanded-memory
    // store never opened; each gives kStatusNotAllocated and one hook call.
    vmem::free_stored_image(h);
    vmem::free_stored_image(h);
    EXPECT_EQ(vmem::store_status(), vmem::kStatusNotAllocated);
    vmem::load_image(back, h | vmem::kEmsHandleBit);
    EXPECT_EQ(vmem::store_status(), vmem::kStatusNotAllocated);
    EXPECT_EQ(vm_calls, (std::vector<HookCall>{{0, vmem::kVmOpFree}, {0, vmem::kVmOpLoad}}));

    vmem::close_backing_stores();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "tmp" / "VIRTRAM.$$$"));
}

TEST_F(StoreTest, SwapFileNeverClobbersAnotherFile) {
    platform::ems_uninstall();
    const auto image = pattern(700, 6);
    const auto tmp_swap = (dir_ / "tmp" / "VIRTRAM.$$$").string();

    // Another running program holds the swap file of this directory.
    platform::BlockFile other;
    // A file already holds the current directory's swap name, so the store must go to tmp and
    // leave its 3 bytes alone.
    ASSERT_EQ(other.create("VIRTRAM.$$$"), 0);
    const std::uint8_t mine[] = {1, 2, 3};
    ASSERT_EQ(other.write_at(0, mine), 0);
    vmem::store_image(image);
    EXPECT_EQ(vmem::store_status(), 0);
    EXPECT_EQ(vmem::swap_file_path(), tmp_swap);
    std::int64_t size = 0;
    other.size(size);
    EXPECT_EQ(size, 3);
    vmem::close_backing_stores();
    other.close();
    std::filesystem::remove("VIRTRAM.$$$");

    // A planted symbolic link is not followed.
    { std::ofstream("victim") << "keep me"; }
    // A link named like the swap file is not followed: tmp is used and victim keeps its 7 bytes.
    std::filesystem::create_symlink(dir_ / "cwd" / "victim", "VIRTRAM.$$$");
    vmem::store_image(image);
    EXPECT_EQ(vmem::swap_file_path(), tmp_swap);
    EXPECT_EQ(std::filesystem::file_size("victim"), 7u);
}

TEST_F(StoreTest, ExpandedMemoryThatWillNotOpenIsTriedOnce) {
    platform::ems_install(64);
    // A failing map makes the expanded-memory open fail, so the image goes to the swap file at 0
    // with status 0.
    platform::ems_fail(platform::EmsFunction::Map, platform::kEmsInternalError);
    const auto image = pattern(300, 8);
    const std::int32_t h = vmem::store_image(image);
    EXPECT_EQ(vmem::store_status(), 0);
    EXPECT_EQ(h, 0);  // the swap file
    EXPECT_EQ(vmem::ems_status(), platform::kEmsInternalError);
    EXPECT_EQ(store_calls, (std::vector<HookCall>{{0, vmem::kStoreOpOpen}}));
    // A second store does not try expanded memory again: no store and no further hook call.
    vmem::store_image(image);
    EXPECT_EQ(vmem::ems_store(), nullptr);
    EXPECT_EQ(store_calls.size(), 1u);
}

// Stopping the program must never leave the swap file behind.
class SwapFileCleanup : public StoreTest {
protected:
    void make_swap_file() {
        // With no expanded memory the image must go to the swap file, so the file exists before
        // the program stops.
        platform::ems_uninstall();
        vmem::store_image(pattern(2000, 4));
        ASSERT_TRUE(std::filesystem::exists("VIRTRAM.$$$"));
    }
};

TEST_F(SwapFileCleanup, StopSignals) {
    // The fast style forks the child in this directory, so the parent can check for the file the
    // child made.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        // The child must still die by that same signal, so removing the file may not swallow the
        // stop.
        EXPECT_EXIT(
            {
                make_swap_file();
                std::raise(sig);
            },
            ::testing::KilledBySignal(sig), "");
        EXPECT_FALSE(std::filesystem::exists("VIRTRAM.$$$")) << sig;
    }
}

TEST_F(SwapFileCleanup, FatalErrorAndNormalExit) {
    GTEST_FLAG_SET(death_test_style, "fast");
    // With the fatal hook cleared, allocating after allocator_shutdown prints runtime error 203
    // and exits with code 1.
    EXPECT_EXIT(
        {
            make_swap_file();
            vmem::set_fatal_hook({});
            vmem::allocator_shutdown();
            vmem::alloc_record(8);
        },
        ::testing::ExitedWithCode(1), "Runtime error 203");
    EXPECT_FALSE(std::filesystem::exists("VIRTRAM.$$$"));
    EXPECT_EXIT(
        {
            make_swap_file();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists("VIRTRAM.$$$"));
}

// The toolkit's side of swapping, reduced to a list of images: when an
// allocation fails, the oldest images go to the store until the largest free
// block is big enough, and the allocation is retried.
TEST_F(StoreTest, SwapOutThroughTheOutOfMemoryHook) {
    // 16 pages hold two full-screen images, 224066 of 262144 positions, so the third swapped image
    // goes to the file.
    platform::ems_install(16);  // 256 KB: the rest goes to the file
    // A fatal error throws its code, so an unexpected one fails this test instead of ending the
    // process.
    vmem::set_fatal_hook([](int code, std::string_view) { throw code; });
    vmem::set_arena_size(20480 + 8 + 4000 + 8 + 3 * 120000);
    vmem::allocator_start(20480);
    vmem::set_free_list_reserve(4000);

    struct Image {
        void* buffer = nullptr;
        std::int32_t handle = -1;
        std::vector<std::uint8_t> pixels;
    };
    std::deque<Image> images;  // oldest first
    std::vector<std::size_t> swapped_order;
    // Walks the images oldest first, storing each resident one and freeing its buffer until the
    // largest free block fits; 2 has the allocator retry, 1 lets it return null and a failed store
    // returns 0.
    vmem::set_out_of_memory_hook([&](std::uint32_t size) -> std::int16_t {
        for (std::size_t i = 0; i < images.size() && vmem::largest_free_block() < size; ++i) {
            Image& im = images[i];
            if (im.buffer == nullptr) continue;
            im.handle = vmem::store_image({static_cast<std::uint8_t*>(im.buffer), kFullScreen});
            if (vmem::store_status() != 0) return 0;
            vmem::free_block(im.buffer, kFullScreen);
            im.buffer = nullptr;
            swapped_order.push_back(i);
        }
        return vmem::largest_free_block() >= size ? 2 : 1;
    });

    // The arena holds three full-screen images, so the fourth, fifth and sixth each push out the
    // oldest still resident.
    for (std::uint32_t i = 0; i < 6; ++i) {
        Image im;
        im.pixels = pattern(kFullScreen, i + 100);
        im.buffer = vmem::alloc_image_buffer(kFullScreen);
        ASSERT_NE(im.buffer, nullptr) << i;
        std::memcpy(im.buffer, im.pixels.data(), kFullScreen);
        images.push_back(std::move(im));
    }
    // Three fit; each later one pushed the oldest resident image out.
    EXPECT_EQ(swapped_order, (std::vector<std::size_t>{0, 1, 2}));
    // Handles with kEmsHandleBit compare below zero, which tells expanded-memory handles from file
    // positions.
    EXPECT_LT(images[0].handle, 0) << "first in expanded memory";
    EXPECT_LT(images[1].handle, 0);
    EXPECT_GE(images[2].handle, 0) << "expanded memory full: the swap file";

    // Bringing the oldest back swaps out the next oldest resident one.
    Image& back = images[0];
    // This allocation runs the hook, which stores image 3, the oldest still resident.
    void* buffer = vmem::alloc_image_buffer(kFullScreen);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(swapped_order.back(), 3u);
    vmem::load_image({static_cast<std::uint8_t*>(buffer), kFullScreen}, back.handle);
    vmem::free_stored_image(back.handle);
    EXPECT_EQ(std::memcmp(buffer, back.pixels.data(), kFullScreen), 0);
    EXPECT_TRUE(vm_calls.empty());

    // Nothing left to swap: the hook gives up and the allocation returns null.
    for (auto& im : images) im.buffer = nullptr;
    // Buffers were dropped without being freed, so the hook finds nothing to store and answers 1.
    EXPECT_EQ(vmem::alloc_image_buffer(kFullScreen), nullptr);
    // Puts back the allocator state and fatal hook this test changed.
    vmem::allocator_shutdown();
    vmem::set_arena_size(vmem::kDefaultArenaBytes);
    vmem::set_fatal_hook({});
}

}  // namespace
