// Holds the host's text entry (Host::text_entry) while a prompt that takes
// typed text or digits is open; at its end what was wanted before (an
// enclosing prompt's, or none) is wanted again.
#pragma once

#include "platform/host.hpp"

namespace platform {

class TextEntryWanted {
public:
    explicit TextEntryWanted(TextEntry wanted);
    ~TextEntryWanted();
    TextEntryWanted(const TextEntryWanted&) = delete;
    TextEntryWanted& operator=(const TextEntryWanted&) = delete;

private:
    TextEntry before_;
};

// What the open prompts want now (None when none is open).
TextEntry text_entry_wanted();

}  // namespace platform
