// The system's print spooler as the printer: the spooler program ("lp") is
// started directly with an argument vector, never through a shell, and the
// printout goes to its standard input.  A spooler that cannot be started,
// stops reading (a broken pipe) or ends with a non-zero exit code is a
// printer error.
#pragma once

#include <signal.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.hpp"

namespace platform {

inline constexpr std::string_view kSpoolerProgram = "lp";

// The program's full path when an executable file of that name lies in one
// of the folders of `search_path` (a PATH value).  Folders that are not
// absolute (an empty entry, ".") are skipped, so a file of that name in the
// current directory is never run.
std::optional<std::string> find_program(std::string_view name, std::string_view search_path);
// The spooler on this system's PATH.
std::optional<std::string> find_spooler();

class SpoolerPrinter final : public PrinterDevice {
public:
    // `program` is a full path; `arguments` follow the program's name.
    explicit SpoolerPrinter(std::string program, std::vector<std::string> arguments = {});
    ~SpoolerPrinter() override;
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

    bool open() override;
    void write(std::string_view bytes) override;
    bool status() const override;
    bool close() override;

private:
    void flush();
    // Waits for the program; true when it ended with exit code 0.
    bool reap();

    std::string program_;
    std::vector<std::string> arguments_;
    std::string buffer_;
    int pipe_ = -1;
    int pid_ = -1;
    bool failed_ = false;
    bool pipe_signal_saved_ = false;
    // The SIGPIPE disposition before the printout: a broken pipe is an
    // error to answer, not a signal that ends the program.
    struct sigaction saved_action_ {};
};

}  // namespace platform
