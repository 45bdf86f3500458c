// Test helper: runs a command (one of the real programs) with its standard
// output and error caught in files of the test's own, and no input.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

struct Outcome {
    int code = -1;
    std::string out, err;
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A path in the test's temporary folder, named by process and test: ctest
// runs tests side by side, and other builds on the machine may run them too.
inline std::string temp_path(const std::string& suffix) {
    return ::testing::TempDir() + "zk_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix;
}

inline Outcome run(const std::string& command) {
    const std::string out = temp_path(".out");
    const std::string err = temp_path(".err");
    const int status = std::system((command + " >" + out + " 2>" + err + " </dev/null").c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return r;
}

}  // namespace test_support
