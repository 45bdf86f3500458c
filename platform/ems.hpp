// An in-process stand-in for the expanded-memory manager.  It keeps a pool of
// 16 KB pages, hands them out under handles, and shows one mapped page at a
// time in each of the four physical pages of the page frame.  Every call
// answers with the manager's status byte (0 success).  The page count is a
// setting; with no pages configured as "not installed" the manager is absent,
// as on a machine without expanded memory.  Tests can make chosen calls fail.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

inline constexpr std::uint32_t kEmsPageBytes = 16384;
inline constexpr std::uint16_t kEmsPhysicalPages = 4;
inline constexpr std::uint16_t kEmsFrameSegment = 0xE000;
inline constexpr std::uint16_t kEmsDefaultPages = 512;  // 8 MB

// Status bytes.
inline constexpr std::uint8_t kEmsOk = 0x00;
inline constexpr std::uint8_t kEmsInternalError = 0x80;
inline constexpr std::uint8_t kEmsBadHandle = 0x83;
inline constexpr std::uint8_t kEmsNoHandles = 0x85;
inline constexpr std::uint8_t kEmsMoreThanTotal = 0x87;
inline constexpr std::uint8_t kEmsMoreThanFree = 0x88;
inline constexpr std::uint8_t kEmsZeroPages = 0x89;
inline constexpr std::uint8_t kEmsBadLogicalPage = 0x8A;
inline constexpr std::uint8_t kEmsBadPhysicalPage = 0x8B;

// Manager functions, by their numbers (also the keys of failure injection).
enum class EmsFunction : std::uint8_t {
    PageFrame = 0x41,
    PageCounts = 0x42,
    Allocate = 0x43,
    Map = 0x44,
    Release = 0x45,
};

// Installs a manager with `total_pages` pages (every handle released, every
// page free, failure injection cleared).
void ems_install(std::uint16_t total_pages);
// Removes the manager: ems_installed() is false and every call fails.
void ems_uninstall();
// What the installation check finds ("EMMXXXX0" behind the interrupt vector).
bool ems_installed();

// 41h: segment of the page frame.
std::uint8_t ems_page_frame(std::uint16_t& segment);
// 42h: free and total page counts.
std::uint8_t ems_page_counts(std::uint16_t& free_pages, std::uint16_t& total_pages);
// 43h: allocates `pages` pages under a new handle.
std::uint8_t ems_allocate(std::uint16_t pages, std::uint16_t& handle);
// 44h: shows logical page `logical` of `handle` in physical page `physical`.
std::uint8_t ems_map(std::uint8_t physical, std::uint16_t logical, std::uint16_t handle);
// 45h: releases a handle and its pages.
std::uint8_t ems_release(std::uint16_t handle);

// The 16 KB window of a physical page: reads and writes reach the logical
// page mapped there (an unmapped physical page is scratch memory).
std::span<std::uint8_t, kEmsPageBytes> ems_physical_page(std::uint8_t physical);

// Failure injection: the next `count` calls of `function` (after `skip`
// successful ones) answer `status` and change nothing.
void ems_fail(EmsFunction function, std::uint8_t status, std::uint32_t count = 1, std::uint32_t skip = 0);
// Number of handles currently allocated (tests check that nothing leaks).
std::uint16_t ems_open_handles();

}  // namespace platform
