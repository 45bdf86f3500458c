/*
 * Tests the emulated expanded-memory manager: handles that own pages from a fixed pool, logical
 * pages mapped into frame pages, the status code for each kind of bad request, and injected
 * failures. The fixture installs an 8-page pool before each test and the default pool after it, so
 * counts start from a known total.
 */
#include "platform/ems.hpp"

#include <gtest/gtest.h>

namespace {

class Ems : public ::testing::Test {
protected:
    // With 8 pages, the 3 + 5 allocated below use the whole pool.
    void SetUp() override { platform::ems_install(8); }
    void TearDown() override { platform::ems_install(platform::kEmsDefaultPages); }
};

TEST_F(Ems, PagesAreSeenThroughTheFrame) {
    std::uint16_t a = 0, b = 0, free_pages = 0, total = 0;
    ASSERT_EQ(platform::ems_allocate(3, a), platform::kEmsOk);
    ASSERT_EQ(platform::ems_allocate(5, b), platform::kEmsOk);
    EXPECT_NE(a, b);
    EXPECT_EQ(platform::ems_page_counts(free_pages, total), platform::kEmsOk);
    EXPECT_EQ(free_pages, 0);
    EXPECT_EQ(total, 8);

    // Each logical page keeps its own bytes; mapping switches what page 0 shows.
    for (std::uint16_t page = 0; page < 3; ++page) {
        ASSERT_EQ(platform::ems_map(0, page, a), platform::kEmsOk);
        // Logical pages 0, 1 and 2 of a get the markers 10, 11 and 12 at offset 16383, so a later
        // remap can show which page is visible.
        platform::ems_physical_page(0)[16383] = static_cast<std::uint8_t>(page + 10);
    }
    ASSERT_EQ(platform::ems_map(0, 4, b), platform::kEmsOk);
    platform::ems_physical_page(0)[0] = 99;
    // Remapping a's page 1 after b's page 4 was shown must bring back 11. This shows each logical
    // page keeps its own bytes and mapping only changes which one page 0 shows.
    ASSERT_EQ(platform::ems_map(0, 1, a), platform::kEmsOk);
    EXPECT_EQ(platform::ems_physical_page(0)[16383], 11);
    ASSERT_EQ(platform::ems_map(0, 4, b), platform::kEmsOk);
    EXPECT_EQ(platform::ems_physical_page(0)[0], 99);

    // Releasing a returns its 3 pages, while b stays open.
    EXPECT_EQ(platform::ems_release(a), platform::kEmsOk);
    EXPECT_EQ(platform::ems_page_counts(free_pages, total), platform::kEmsOk);
    EXPECT_EQ(free_pages, 3);
    EXPECT_EQ(platform::ems_open_handles(), 1);
}

TEST_F(Ems, StatusBytes) {
    std::uint16_t h = 0, seg = 0;
    ASSERT_EQ(platform::ems_allocate(2, h), platform::kEmsOk);
    EXPECT_EQ(platform::ems_page_frame(seg), platform::kEmsOk);
    EXPECT_EQ(seg, platform::kEmsFrameSegment);
    std::uint16_t other = 0;
    EXPECT_EQ(platform::ems_allocate(0, other), platform::kEmsZeroPages);
    // With 2 of the 8 pages taken, 9 is refused for exceeding the total, and 7 fits the total but
    // not the 6 still free.
    EXPECT_EQ(platform::ems_allocate(9, other), platform::kEmsMoreThanTotal);
    EXPECT_EQ(platform::ems_allocate(7, other), platform::kEmsMoreThanFree);
    // h owns only logical pages 0 and 1.
    EXPECT_EQ(platform::ems_map(0, 2, h), platform::kEmsBadLogicalPage);
    EXPECT_EQ(platform::ems_map(4, 0, h), platform::kEmsBadPhysicalPage);
    EXPECT_EQ(platform::ems_map(0, 0, 77), platform::kEmsBadHandle);
    EXPECT_EQ(platform::ems_release(77), platform::kEmsBadHandle);

    // Injected failures answer their status, change nothing, then stop.
    platform::ems_fail(platform::EmsFunction::Allocate, platform::kEmsInternalError, 1, 1);
    EXPECT_EQ(platform::ems_allocate(1, other), platform::kEmsOk);
    EXPECT_EQ(platform::ems_allocate(1, other), platform::kEmsInternalError);
    EXPECT_EQ(platform::ems_allocate(1, other), platform::kEmsOk);
    // h plus the two successful allocations; the failed call opened no handle.
    EXPECT_EQ(platform::ems_open_handles(), 3);

    // Once uninstalled, the frame query no longer returns OK.
    platform::ems_uninstall();
    EXPECT_FALSE(platform::ems_installed());
    EXPECT_NE(platform::ems_page_frame(seg), platform::kEmsOk);
}

}  // namespace
