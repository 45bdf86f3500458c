// A fresh working directory and a fresh memory subsystem for every test, so
// that swap files of tests running in parallel never meet.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/ems.hpp"
#include "vmem/virtual_memory.hpp"

namespace vmem_test {

// One call to a store or virtual-memory error hook: its first argument and its operation code,
// compared whole in expectations.
struct HookCall {
    std::int16_t first;
    std::int16_t operation;
    friend bool operator==(const HookCall&, const HookCall&) = default;
};

class StoreTest : public ::testing::Test {
protected:
    // The directory name holds the process id, suite and test, so parallel runs never share it;
    // the current directory becomes cwd and TMPDIR points at tmp, so both places the swap file may
    // go lie inside it.
    void SetUp() override {
        old_dir_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("vmem-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "cwd");
        std::filesystem::create_directories(dir_ / "tmp");
        std::filesystem::current_path(dir_ / "cwd");
        ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
        // Expanded memory is reset to its default size, with 25 first pages and a growth step of
        // 16.
        platform::ems_install(platform::kEmsDefaultPages);
        vmem::set_ems_first_pages(25);
        vmem::set_ems_grow_pages(16);
        vmem::virtual_memory_start();
        // Both hooks record each call and return 1.
        vmem::set_store_error_hook([this](std::int16_t a, std::int16_t op) {
            store_calls.push_back({a, op});
            return std::int16_t{1};
        });
        vmem::set_virtual_memory_error_hook([this](std::int16_t a, std::int16_t op) {
            vm_calls.push_back({a, op});
            return std::int16_t{1};
        });
    }
    void TearDown() override {
        // Stores are closed and the old directory restored before the tree is removed.
        vmem::close_backing_stores();
        vmem::set_free_space_probe({});
        vmem::virtual_memory_start();
        platform::ems_install(platform::kEmsDefaultPages);
        std::filesystem::current_path(old_dir_);
        ::unsetenv("TMPDIR");
        std::filesystem::remove_all(dir_);
    }

    // Deterministic bytes: one linear congruential step per byte, keeping bits 16 to 23, so equal
    // seeds give equal data.
    static std::vector<std::uint8_t> pattern(std::size_t n, std::uint32_t seed) {
        std::vector<std::uint8_t> v(n);
        for (auto& b : v) {
            seed = seed * 1103515245u + 12345u;
            b = static_cast<std::uint8_t>(seed >> 16);
        }
        return v;
    }

    std::filesystem::path old_dir_;
    std::filesystem::path dir_;
    std::vector<HookCall> store_calls;
    std::vector<HookCall> vm_calls;
};

}  // namespace vmem_test
