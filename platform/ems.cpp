/*
 * Emulates an expanded-memory manager in process memory. Handles own lists of heap-allocated
 * pages, and a fixed array of physical slots points at mapped pages; an unmapped slot falls back
 * to its own scratch page. Most calls return an EMS status byte, first checking that the manager
 * is installed and then consulting an injection table, so a test can make one function fail with a
 * chosen status after letting some calls through. ems_install resets handles, mappings and
 * injections together.
 */
#include "platform/ems.hpp"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace platform {
namespace {

using Page = std::array<std::uint8_t, kEmsPageBytes>;

// An injection fails the next count calls after letting skip calls through; a count of 0 disables
// it.
struct Injection {
    std::uint8_t status = kEmsOk;
    std::uint32_t count = 0;
    std::uint32_t skip = 0;
};

struct Manager {
    bool installed = true;
    std::uint16_t total = kEmsDefaultPages;
    std::uint16_t used = 0;
    // Handle 0 is never handed out.
    std::uint16_t next_handle = 1;
    // Pages are created when allocated, so a large setting costs nothing.
    std::map<std::uint16_t, std::vector<std::unique_ptr<Page>>> handles;
    // A null slot is unmapped.
    std::array<Page*, kEmsPhysicalPages> mapped{};
    // Reads and writes through an unmapped slot land here, so they never touch a handle's pages.
    std::array<Page, kEmsPhysicalPages> scratch{};
    std::map<EmsFunction, Injection> injections;

    // Answers the injected status for this call, if any.
    bool injected(EmsFunction f, std::uint8_t& status) {
        auto it = injections.find(f);
        if (it == injections.end() || it->second.count == 0) return false;
        // With skip 2 and count 1, calls 1 and 2 run normally, call 3 gets the status, and later
        // calls run normally again.
        if (it->second.skip > 0) {
            --it->second.skip;
            return false;
        }
        --it->second.count;
        status = it->second.status;
        return true;
    }
};

// The manager outlives every static object: the backing store's exit step
// (platform/exit_steps.hpp) may release its pages after static destruction
// has begun.
Manager& manager() {
    static Manager& m = *new Manager;
    return m;
}

}  // namespace

void ems_install(std::uint16_t total_pages) {
    Manager& m = manager();
    m.installed = true;
    m.total = total_pages;
    m.used = 0;
    m.next_handle = 1;
    m.handles.clear();
    // Mappings are cleared along with the handles, because they point into the freed pages.
    m.mapped.fill(nullptr);
    m.injections.clear();
}

void ems_uninstall() {
    // Uninstalling resets to zero pages and then marks the manager absent, so every status call
    // answers kEmsInternalError.
    ems_install(0);
    manager().installed = false;
}

bool ems_installed() { return manager().installed; }

std::uint8_t ems_page_frame(std::uint16_t& segment) {
    Manager& m = manager();
    std::uint8_t status = kEmsOk;
    if (!m.installed) return kEmsInternalError;
    if (m.injected(EmsFunction::PageFrame, status)) return status;
    segment = kEmsFrameSegment;
    return kEmsOk;
}

std::uint8_t ems_page_counts(std::uint16_t& free_pages, std::uint16_t& total_pages) {
    Manager& m = manager();
    std::uint8_t status = kEmsOk;
    if (!m.installed) return kEmsInternalError;
    if (m.injected(EmsFunction::PageCounts, status)) return status;
    // Free pages are the total minus the pages held by open handles.
    free_pages = static_cast<std::uint16_t>(m.total - m.used);
    total_pages = m.total;
    return kEmsOk;
}

std::uint8_t ems_allocate(std::uint16_t pages, std::uint16_t& handle) {
    Manager& m = manager();
    std::uint8_t status = kEmsOk;
    if (!m.installed) return kEmsInternalError;
    if (m.injected(EmsFunction::Allocate, status)) return status;
    // The checks run in this order, so a request larger than the total reports kEmsMoreThanTotal
    // even when it also exceeds the free pages.
    if (pages == 0) return kEmsZeroPages;
    if (pages > m.total) return kEmsMoreThanTotal;
    if (pages > m.total - m.used) return kEmsMoreThanFree;
    // At most 255 handles can be open at once.
    if (m.handles.size() >= 255) return kEmsNoHandles;
    while (m.next_handle == 0 || m.handles.contains(m.next_handle)) ++m.next_handle;
    handle = m.next_handle++;
    auto& list = m.handles[handle];
    // make_unique value-initialises each page, so a new page starts zeroed.
    for (std::uint16_t i = 0; i < pages; ++i) list.push_back(std::make_unique<Page>());
    // Pages are counted as used only after the handle has its full list.
    m.used = static_cast<std::uint16_t>(m.used + pages);
    return kEmsOk;
}

std::uint8_t ems_map(std::uint8_t physical, std::uint16_t logical, std::uint16_t handle) {
    Manager& m = manager();
    std::uint8_t status = kEmsOk;
    if (!m.installed) return kEmsInternalError;
    if (m.injected(EmsFunction::Map, status)) return status;
    auto it = m.handles.find(handle);
    // The handle is checked before the slot and page numbers.
    if (it == m.handles.end()) return kEmsBadHandle;
    if (physical >= kEmsPhysicalPages) return kEmsBadPhysicalPage;
    if (logical >= it->second.size()) return kEmsBadLogicalPage;
    // Mapping replaces whatever the slot showed, and the same page may appear in several slots.
    m.mapped[physical] = it->second[logical].get();
    return kEmsOk;
}

std::uint8_t ems_release(std::uint16_t handle) {
    Manager& m = manager();
    std::uint8_t status = kEmsOk;
    if (!m.installed) return kEmsInternalError;
    if (m.injected(EmsFunction::Release, status)) return status;
    auto it = m.handles.find(handle);
    if (it == m.handles.end()) return kEmsBadHandle;
    // Slots showing any of the released pages become unmapped before the pages are freed, so no
    // slot points at freed memory.
    for (auto& slot : m.mapped) {
        for (const auto& page : it->second) {
            if (slot == page.get()) slot = nullptr;
        }
    }
    m.used = static_cast<std::uint16_t>(m.used - it->second.size());
    m.handles.erase(it);
    return kEmsOk;
}

std::span<std::uint8_t, kEmsPageBytes> ems_physical_page(std::uint8_t physical) {
    Manager& m = manager();
    // The slot number is taken modulo the slot count, so any value addresses some slot.
    const std::uint8_t p = physical % kEmsPhysicalPages;
    Page* page = m.mapped[p] != nullptr ? m.mapped[p] : &m.scratch[p];
    return std::span<std::uint8_t, kEmsPageBytes>(*page);
}

void ems_fail(EmsFunction function, std::uint8_t status, std::uint32_t count, std::uint32_t skip) {
    // A new injection replaces any earlier one for the same function.
    manager().injections[function] = Injection{status, count, skip};
}

// This counts handles only, not pages.
std::uint16_t ems_open_handles() { return static_cast<std::uint16_t>(manager().handles.size()); }

}  // namespace platform
