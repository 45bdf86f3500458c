// Directory lists for the file selection window: the entries of one folder
// (sub-folders first, then the files that match a name mask) or, for a path
// without a folder, the list of drives, each entry a record from the
// allocator, doubly linked in listing order.
//
// Paths are the host's: "/" stands for the drive, and a path is a folder
// (ending in "/") followed by a name mask such as "*.sav".  Names keep their
// bytes and their case; only the mask is matched without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

// File attributes as the listing reports them.
inline constexpr std::uint8_t kAttrReadOnly = 1, kAttrHidden = 2, kAttrSystem = 4, kAttrVolume = 8,
                              kAttrDirectory = 16, kAttrArchive = 32;

// One listed entry.  The whole name follows the record in the same block of
// the allocator; entry_name and entry_ext are its two parts.
struct DirectoryEntry {
    DirectoryEntry* next = nullptr;
    DirectoryEntry* previous = nullptr;
    std::uint16_t name_length = 0;  // bytes of the whole name
    std::uint16_t ext_start = 0;    // where the extension begins (name_length: none)
    std::uint8_t attributes = 0;    // kAttrDirectory for folders and drives
};

// The whole name: a file or folder name, or for a drive its folder ("/",
// the home folder, a mount point).
std::string_view full_name(const DirectoryEntry& e);
// The name before the extension, and the extension with its dot (the part
// from the last dot that is not the first character; drives have none).
std::string_view entry_name(const DirectoryEntry& e);
std::string_view entry_ext(const DirectoryEntry& e);
inline bool is_directory(const DirectoryEntry& e) { return (e.attributes & kAttrDirectory) != 0; }

// Builds the list for a path mask and answers the number of entries.  A mask
// that starts with "/" lists that folder: its sub-folders, then the files
// whose names match the mask, each group sorted by name; names starting with
// "." count as hidden and are listed only when the attributes include
// kAttrHidden.  A folder that cannot be read gives an empty list.  Any other
// mask lists the drives: "/", the home folder and the mounted file systems
// under /media, /mnt and /run/media that exist.
int list_directory(DirectoryEntry*& list, std::string_view mask, std::uint8_t attributes);
// Frees every entry; the list becomes empty.
void free_directory_list(DirectoryEntry*& list);

// Whether a name matches a mask of "*" and "?" wildcards, letters compared
// without regard to case; as on the old systems, a mask ending in ".*" also
// matches names without a dot ("*.*" matches every name).
bool mask_matches(std::string_view mask, std::string_view name);

// A path made absolute against the current folder, with ".", ".." and
// doubled slashes resolved; the mask after the last "/" is kept, and an empty
// mask becomes "*".
std::string expand_path(std::string_view path);
// The folder part of a path (up to and including the last "/"; empty when
// there is none), and the mask after it.
std::string_view folder_of(std::string_view path);
std::string_view mask_of(std::string_view path);

}  // namespace toolkit
