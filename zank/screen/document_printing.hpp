// Printing the documentation file: its lines go to the printer with a
// simple page layout, 56 lines of the document on a page and a footer with
// the page number.  A file that cannot be read or has more than 500 lines,
// and any printer error, are answered with message 8, in words that say what
// went wrong ("the disk is full", "the print spooler (lp) failed") and the
// full path of the file concerned.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/printer.hpp"
#include "zank/screen/text_lines.hpp"

namespace zank {

inline constexpr std::string_view kDocumentFile = "Zank.Doc";
inline constexpr std::size_t kMaxPrintedLines = 500;
inline constexpr int kLinesPerPage = 56;
// The footer's text before the page number.
inline constexpr std::string_view kPageFooter = "                 Page - ";
// Without a print spooler the printout goes to this file beside the log.
inline constexpr std::string_view kPrintFile = "ZANK.PRN";
// The command-line switch that sends the printout to a named file.
inline constexpr std::string_view kPrinterSwitch = "--printer";

// Sends the lines with the page layout: every line followed by CR LF; after
// the 56th line of a page an empty line, the footer with the number of the
// page it ends, CR LF and a form feed; after the last line a form feed (a
// single form feed for no lines).  The printer's status is tested after
// every character and line end; false at the first error, where printing
// stops.
bool print_lines(const TextLines& lines, platform::PrinterDevice& printer);

// The file named by --printer, or empty.
std::string printer_file_switch();

// The print menu's entry: reads the file, prints it on the printer of this
// run (the --printer file, the print spooler, or kPrintFile beside the game
// log, which a window then names by its full path), with the busy pointer
// meanwhile.
void print_document(std::string_view file_name);

}  // namespace zank
