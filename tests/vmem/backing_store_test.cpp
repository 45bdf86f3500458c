/*
 * Tests the block store that holds swapped data, in expanded memory or in a disk file, through one
 * interface: allocate_block hands out positions, write_block and read_block move bytes behind a
 * 16-byte header, release_block marks blocks released, and close_store ends the store. A block of
 * length L, as block_length derives it, spans positions p..p+L, so the next block starts at p+L+1.
 * The store lists extents highest first, merges released neighbours and trims released blocks off
 * its end. Failures go to store_status and to the store error hook, whose calls the fixture
 * records in store_calls.
 */
#include "vmem/backing_store.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/speaker.hpp"
#include "store_fixture.hpp"
#include "vmem/block_header.hpp"

namespace {

using vmem::Extent;
using vmem_test::HookCall;
using vmem_test::StoreTest;

// Reads the whole file as raw bytes so headers and data can be compared at their positions.
std::vector<std::uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BlockHeader, LayoutAndRounding) {
    // The header holds two 32-bit lengths, the tag with its length byte in front, the released
    // flag at byte 13 and a checksum in the last two bytes.
    const auto h = vmem::encode_header(vmem::block_length(112006), 112006, "VIRT", 0);
    const std::array<std::uint8_t, 16> expected = {0xA0, 0xB5, 0x01, 0x00,  // 112032
                                                   0x86, 0xB5, 0x01, 0x00,  // 112006
                                                   4,    'V',  'I',  'R',  'T', 0,
                                                   0x00, 0x00};
    std::uint32_t sum = 0;
    // The checksum is the plain sum of bytes 0 to 13 kept to 16 bits, stored low byte first in
    // bytes 14 and 15.
    for (int i = 0; i < 14; ++i) sum += expected[i];
    EXPECT_TRUE(std::equal(h.begin(), h.begin() + 14, expected.begin()));
    EXPECT_EQ(h[14] | (h[15] << 8), static_cast<int>(sum & 0xFFFF));

    // A multiple of 16 takes exactly 16 more; anything else is rounded first.
    const std::pair<std::int32_t, std::int32_t> lengths[] = {{0, 16}, {1, 32}, {15, 32}, {16, 32},
                                                              {17, 48}, {32, 48}, {112006, 112032}};
    // block_length rounds the data length up to a multiple of 16 and adds 16 for the header: 17
    // rounds to 32, giving 48, and 0 gives only the header, 16.
    for (auto [data, block] : lengths) EXPECT_EQ(vmem::block_length(data), block) << data;

    vmem::BlockHeader back;
    EXPECT_TRUE(vmem::decode_header(h, back));
    EXPECT_EQ(back.tag, "VIRT");
    auto bad = h;
    // decode_header recomputes the sum, so one byte changed without new bytes 14 and 15 makes it
    // refuse the header.
    bad[13] = 1;  // flag changed without a new checksum
    EXPECT_FALSE(vmem::decode_header(bad, back));
}

// Both media behave the same through the block interface.
class BothStores : public StoreTest, public ::testing::WithParamInterface<bool> {
protected:
    // Each test runs twice, on an expanded-memory store and on a temporary disk file in the
    // per-test directory; a failed open stops the test before store is used.
    void SetUp() override {
        StoreTest::SetUp();
        if (GetParam()) {
            ASSERT_TRUE(vmem::open_ems_store(store));
        } else {
            ASSERT_TRUE(vmem::open_disk_store(store, "blocks.bin", vmem::kModeTemporary));
        }
    }
    void TearDown() override {
        // The store is closed before the fixture removes its directory, so the temporary file and
        // any expanded-memory handles are gone first.
        vmem::close_store(store);
        StoreTest::TearDown();
    }
    vmem::Store store;
};

TEST_P(BothStores, PositionsTrimAndCoalesce) {
    // L = 112 + 16 = 128, so a spans 0..128 and b starts at 129; b's L is 32, ending at 161, so c
    // starts at 162 and end is 162 + 1024 + 1.
    const std::int32_t a = vmem::allocate_block(store, 100);   // L 128
    const std::int32_t b = vmem::allocate_block(store, 16);    // L 32
    const std::int32_t c = vmem::allocate_block(store, 1000);  // L 1024
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 129);
    EXPECT_EQ(c, 129 + 33);
    EXPECT_EQ(store.end, 162 + 1025);

    // Middle, then last: the store ends just after the first block.
    vmem::release_block(store, b);
    // Releasing a middle block keeps end, because a live block still lies above it.
    EXPECT_EQ(store.end, 1187);
    vmem::release_block(store, c);
    EXPECT_EQ(vmem::store_status(), 0);
    // Releasing the top block trims it and then the released b below it, so only a remains.
    EXPECT_EQ(store.end, 129);
    EXPECT_EQ(store.extents, (std::vector<Extent>{{0, 128, "VIRT", false}}));

    // Released neighbours coalesce; first fit reuses them from the bottom of
    // the extent and leaves the rest released.
    const std::int32_t d = vmem::allocate_block(store, 64);    // 129..209
    const std::int32_t e = vmem::allocate_block(store, 64);    // 210..290
    const std::int32_t f = vmem::allocate_block(store, 8);     // 291..323
    vmem::release_block(store, d);
    vmem::release_block(store, e);
    // The two released neighbours have become one extent, 129..290.
    EXPECT_EQ(store.extents, (std::vector<Extent>{{291, 323, "VIRT", false},
                                                  {129, 290, "VIRT", true},
                                                  {0, 128, "VIRT", false}}));
    // First fit splits the released extent: the new block takes 129..257 and 258..290 stays
    // released.
    EXPECT_EQ(vmem::allocate_block(store, 100), 129);  // L 128 fits in 161
    EXPECT_EQ(store.extents, (std::vector<Extent>{{291, 323, "VIRT", false},
                                                  {258, 290, "VIRT", true},
                                                  {129, 257, "VIRT", false},
                                                  {0, 128, "VIRT", false}}));
    // A 16-byte request needs L 32, the 33 positions 258..290, so the released piece is reused
    // whole and no extent is added.
    EXPECT_EQ(vmem::allocate_block(store, 16), 258);  // L 32: exactly the rest
    EXPECT_EQ(store.extents.size(), 4u);
    // Size 1 still needs L 32; with nothing released it goes at end, 324.
    EXPECT_EQ(vmem::allocate_block(store, 1), 324);   // nothing released: the end
    EXPECT_EQ(f, 291);
    // Successful operations never call the store error hook.
    EXPECT_TRUE(store_calls.empty());
}

TEST_P(BothStores, ReleasingWhatIsNotAllocated) {
    const std::int32_t a = vmem::allocate_block(store, 50);
    vmem::allocate_block(store, 50);
    // a+1 lies inside a block, 5000 beyond end, -1 below zero; none starts an allocated block, so
    // each is refused with 189.
    for (std::int32_t p : {a + 1, 5000, -1}) {
        vmem::release_block(store, p);
        EXPECT_EQ(vmem::store_status(), 189) << p;
    }
    vmem::release_block(store, a);
    EXPECT_EQ(vmem::store_status(), 0);
    // Releasing a again is refused like any position that starts no allocated block.
    vmem::release_block(store, a);
    EXPECT_EQ(vmem::store_status(), 189);
    // Each of the four refusals called the hook once with kStoreOpFree; the successful release
    // called it not at all.
    EXPECT_EQ(store_calls, (std::vector<HookCall>(4, {0, vmem::kStoreOpFree})));
}

TEST_P(BothStores, ExactBytesBack) {
    // Sizes across 16 KB pages and 32 KB chunks, at odd positions.
    const std::size_t sizes[] = {1, 16383, 112006, 70001, 0};
    std::vector<std::pair<std::int32_t, std::vector<std::uint8_t>>> blocks;
    // Seeds differ per block, so a read that returned another block's bytes would not match.
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        auto data = pattern(sizes[i], static_cast<std::uint32_t>(i + 7));
        const std::int32_t p = vmem::allocate_block(store, static_cast<std::int32_t>(data.size()));
        vmem::write_block(store, p, data);
        ASSERT_EQ(vmem::store_status(), 0);
        blocks.emplace_back(p, std::move(data));
    }
    for (const auto& [p, data] : blocks) {
        // The buffer is 5 bytes longer and prefilled with 0xEE, so a read that wrote more than the
        // block's data shows at back[data.size()].
        std::vector<std::uint8_t> back(data.size() + 5, 0xEE);
        vmem::read_block(store, p, back);
        ASSERT_EQ(vmem::store_status(), 0);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin())) << data.size();
        EXPECT_EQ(back[data.size()], 0xEE) << "wrote past the data";
    }
    // A buffer shorter than the block is refused, not overrun.
    std::vector<std::uint8_t> small(100);
    // blocks[2] holds 112006 bytes, so a 100-byte buffer is refused with kStatusBadHeader and the
    // hook is called once with the read operation.
    vmem::read_block(store, blocks[2].first, small);
    EXPECT_EQ(vmem::store_status(), vmem::kStatusBadHeader);
    EXPECT_EQ(store_calls, (std::vector<HookCall>{{0, vmem::kStoreOpRead}}));
    // Every transfer clicked the speaker at 500 Hz and left it off.
    EXPECT_EQ(platform::speaker_divisor(), platform::kSpeakerClockHz / 500);
    EXPECT_FALSE(platform::speaker_is_on());
}

// true opens the expanded-memory store and false the disk file; the names label the two runs.
INSTANTIATE_TEST_SUITE_P(Media, BothStores, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Ems" : "Disk"; });

TEST_F(StoreTest, SwapFileBytesOnDisk) {
    vmem::Store s;
    // Temporary mode deletes the file on close, as checked at the end of this test.
    ASSERT_TRUE(vmem::open_disk_store(s, "swap.bin", vmem::kModeTemporary));
    const auto data = pattern(40000, 3);
    // 5 bytes round to 16, so L is 32, p0 is 0 and p1 is 33.
    const std::int32_t p0 = vmem::allocate_block(s, 5);
    const std::int32_t p1 = vmem::allocate_block(s, 40000);
    vmem::write_block(s, p1, data);
    const auto bytes = file_bytes("swap.bin");
    // The file runs from position 0 to the last data byte of p1: 33 positions, then p1's header,
    // then its 40000 bytes.
    ASSERT_EQ(bytes.size(), 33u + 16u + 40000u);
    // p0 was never written, yet its header is in the file, so allocate_block writes the header
    // itself.
    const auto h0 = vmem::encode_header(32, 5, "VIRT", 0);
    const auto h1 = vmem::encode_header(40016, 40000, "VIRT", 0);
    EXPECT_TRUE(std::equal(h0.begin(), h0.end(), bytes.begin() + p0));
    EXPECT_TRUE(std::equal(h1.begin(), h1.end(), bytes.begin() + p1));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), bytes.begin() + p1 + 16));
    vmem::close_store(s);
    EXPECT_FALSE(std::filesystem::exists("swap.bin"));
}

TEST_F(StoreTest, ExpandedMemoryGrowth) {
    // (free pages of the manager, block size) -> pages of each handle.
    const struct {
        std::uint16_t total;
        std::int32_t bytes;
        std::vector<std::uint16_t> handles;
    } cases[] = {
        {100, 5 * 16384, {2, 16}},   // a few pages short, plenty free: a step of 16
        {10, 3 * 16384, {2, 8}},     // fewer than 16 free: all of them
        {100, 40 * 16384, {2, 39}},  // more than a step needed: exactly that
        {4, 4 * 16384, {2}},         // not enough: nothing more allocated
    };
    // Each store starts with 2 pages: 5*16384 bytes need L 81936, that is 81937 positions or 6
    // pages, 4 short, so a step of 16 is taken; 3*16384 need 4 pages but only 8 are free, so all 8
    // go; 40*16384 need 41 pages, 39 short, more than a step; 4*16384 need 5 pages and only 2 are
    // free.
    for (const auto& c : cases) {
        platform::ems_install(c.total);
        vmem::set_ems_first_pages(2);
        vmem::Store s;
        ASSERT_TRUE(vmem::open_ems_store(s));
        vmem::allocate_block(s, c.bytes);
        std::vector<std::uint16_t> pages;
        for (const auto& h : s.ems.handles) pages.push_back(h.pages);
        EXPECT_EQ(pages, c.handles) << c.total << " " << c.bytes;
        // When growth fails the block is not allocated: end stays 0 and both statuses carry the
        // manager's code.
        if (c.handles.size() == 1) {
            EXPECT_EQ(vmem::store_status(), platform::kEmsMoreThanFree);
            EXPECT_EQ(vmem::ems_status(), platform::kEmsMoreThanFree);
            EXPECT_EQ(s.end, 0);
        }
        vmem::close_store(s);
        // Closing gives back every handle, the grown one included.
        EXPECT_EQ(platform::ems_open_handles(), 0);
    }
}

TEST_F(StoreTest, ExpandedMemoryOpenFailures) {
    const struct {
        platform::EmsFunction function;
        std::uint8_t status;
    } cases[] = {
        {platform::EmsFunction::PageCounts, platform::kEmsInternalError},
        {platform::EmsFunction::Allocate, platform::kEmsMoreThanFree},
        {platform::EmsFunction::PageFrame, platform::kEmsInternalError},
        {platform::EmsFunction::Map, platform::kEmsBadHandle},
    };
    // Each case makes one manager function fail during open; open must fail with that code in both
    // statuses, give back any handle already taken and call the hook once.
    for (const auto& c : cases) {
        store_calls.clear();
        platform::ems_install(64);
        platform::ems_fail(c.function, c.status);
        vmem::Store s;
        EXPECT_FALSE(vmem::open_ems_store(s));
        EXPECT_FALSE(s.open);
        EXPECT_EQ(vmem::store_status(), c.status);
        EXPECT_EQ(vmem::ems_status(), c.status);
        EXPECT_EQ(platform::ems_open_handles(), 0) << "handle given back";
        EXPECT_EQ(store_calls, (std::vector<HookCall>{{0, vmem::kStoreOpOpen}}));
    }
    // With no free page, open fails even without an injected failure.
    platform::ems_install(0);  // a manager with no free page
    vmem::Store s;
    EXPECT_FALSE(vmem::open_ems_store(s));
}

TEST_F(StoreTest, KeptFileReopensAndRefusesBadHeaders) {
    vmem::Store s;
    // kModeKeep leaves the file on close so that it can be reopened.
    ASSERT_TRUE(vmem::open_disk_store(s, "KEEP.$$$", vmem::kModeKeep));
    const auto data = pattern(300, 9);
    std::vector<std::int32_t> p;
    // L 128, 80, 80, 320 and 64 put the blocks at 0, 129, 210, 291 and 612.
    for (std::int32_t n : {100, 64, 64, 300, 40}) p.push_back(vmem::allocate_block(s, n));
    vmem::write_block(s, p[3], data);
    vmem::release_block(s, p[1]);
    vmem::release_block(s, p[2]);            // coalesced: 129..290
    vmem::allocate_block(s, 130);            // L 160 at 129..289; leaves 290..290
    vmem::release_block(s, p[4]);            // trimmed away
    // before is 291..611 live, 290..290 released, 129..289 live and 0..128 live, with end 612.
    const auto before = s.extents;
    const std::int32_t end = s.end;
    vmem::close_store(s);
    ASSERT_EQ(vmem::store_status(), 0);

    vmem::Store again;
    // Reopening rebuilds end and the extents by walking the headers in the file.
    ASSERT_TRUE(vmem::open_disk_store(again, "KEEP.$$$", vmem::kModeKeep));
    EXPECT_EQ(again.end, end);
    // The 1-position piece cannot hold a header: the block below took it over.
    ASSERT_EQ(before[1], (Extent{290, 290, "VIRT", true}));
    std::vector<Extent> expected = before;
    expected.erase(expected.begin() + 1);
    // After the erase, expected[1] is the 129..289 block, grown by the lost position to 290.
    expected[1].last = 290;
    EXPECT_EQ(again.extents, expected);
    std::vector<std::uint8_t> back(300);
    vmem::read_block(again, p[3], back);
    EXPECT_EQ(back, data);
    vmem::close_store(again);

    // A damaged checksum: 188, not opened, the open hook called.
    {
        std::fstream f("KEEP.$$$", std::ios::in | std::ios::out | std::ios::binary);
        // 129 + 4 falls in the data-length field of the header at 129, so the stored checksum no
        // longer matches.
        f.seekp(129 + 4);
        f.put('\x7F');
    }
    store_calls.clear();
    vmem::Store bad;
    EXPECT_FALSE(vmem::open_disk_store(bad, "KEEP.$$$", vmem::kModeKeep));
    EXPECT_EQ(vmem::store_status(), vmem::kStatusBadHeader);
    EXPECT_FALSE(bad.open);
    EXPECT_EQ(store_calls, (std::vector<HookCall>{{0, vmem::kStoreOpOpen}}));
}

TEST(HeaderWalk, RejectsWhatCannotBeAStore) {
    // One block as stored: its header, then zeros up to length + 1 bytes, since a block of length
    // L spans L + 1 positions.
    auto block = [](std::int32_t length, std::int32_t data, std::uint8_t free) {
        auto h = vmem::encode_header(length, data, "VIRT", free);
        std::vector<std::uint8_t> v(h.begin(), h.end());
        v.resize(static_cast<std::size_t>(length) + 1);
        return v;
    };
    auto join = [](std::vector<std::vector<std::uint8_t>> parts) {
        std::vector<std::uint8_t> v;
        for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    std::vector<Extent> extents;
    // Blocks at 0..32 and 33..81, the second released; extents come out highest first.
    EXPECT_TRUE(vmem::walk_block_headers(join({block(32, 10, 0), block(48, 0, 1)}), extents));
    EXPECT_EQ(extents, (std::vector<Extent>{{33, 81, "VIRT", true}, {0, 32, "VIRT", false}}));
    // An empty file is a valid store with no extents.
    EXPECT_TRUE(vmem::walk_block_headers({}, extents));
    EXPECT_TRUE(extents.empty());

    // Each malformed layout is refused; past the end means the block lacks its last position, one
    // byte short.
    const std::pair<const char*, std::vector<std::uint8_t>> bad[] = {
        {"length below a header", block(14, 0, 1)},
        {"data longer than the block", block(32, 17, 0)},
        {"negative data length", block(32, -1, 0)},
        {"flag not 0 or 1", block(32, 0, 2)},
        {"block past the end", [&] { auto v = block(32, 0, 0); v.pop_back(); return v; }()},
        {"header cut short", std::vector<std::uint8_t>(10, 0)},
        {"negative length", [] {
             // A negative block length, padded to 64 bytes so that only the length is wrong.
             auto h = vmem::encode_header(-16, 0, "VIRT", 0);
             std::vector<std::uint8_t> v(h.begin(), h.end());
             v.resize(64);
             return v;
         }()},
    };
    // A refused walk leaves extents empty, not half filled.
    for (const auto& [what, bytes] : bad) {
        EXPECT_FALSE(vmem::walk_block_headers(bytes, extents)) << what;
        EXPECT_TRUE(extents.empty()) << what;
    }
}

}  // namespace
