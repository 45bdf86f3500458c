// The browser's printer: a page has no printer port and no spooler, so the
// printout is collected and handed to the player as a download of the
// printed text when it ends (printer.hpp).
#include <memory>
#include <span>
#include <string>

#include "platform/printer.hpp"
#include "platform/web_host.hpp"

namespace platform {
namespace {

class DownloadPrinter final : public PrinterDevice {
public:
    explicit DownloadPrinter(std::string file_name) : name_(std::move(file_name)) {}

    bool open() override {
        text_.clear();
        open_ = true;
        return true;
    }
    void write(std::string_view bytes) override { text_.append(bytes); }
    bool status() const override { return open_; }
    bool close() override {
        if (!open_) return false;
        open_ = false;
        web_download(name_, std::span(reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()));
        return true;
    }

private:
    std::string name_;
    std::string text_;
    bool open_ = false;
};

}  // namespace

std::unique_ptr<PrinterDevice> make_download_printer(std::string file_name) {
    return std::make_unique<DownloadPrinter>(std::move(file_name));
}

}  // namespace platform
