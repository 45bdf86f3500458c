/*
 * Builds the file window's listings as chains of DirectoryEntry records, each holding its name
 * bytes right after the record in one allocator block. list_directory picks list_folder, which
 * reads a host folder, filters files through mask_matches and sorts folders and files apart, or
 * list_drives, which lists root, home and mounted folders once each; both append through
 * ListBuilder at the tail. free_directory_list recomputes each block's size from name_length, so
 * it must get a chain built here. expand_path, folder_of and mask_of normalise and split the path
 * that becomes the mask.
 */
#include "toolkit/directory_list.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/block_file.hpp"
#include "platform/folders.hpp"
#include "toolkit/records.hpp"
#include "vmem/allocator.hpp"

namespace toolkit {
namespace {

// Folds only ASCII A to Z; every other byte, UTF-8 included, passes unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Greedy match with one backtrack point: on a mismatch it goes back to the last '*' and lets it
// take one more name byte. For mask "a*c" on "abxc", 'c' fails on 'b', then on 'x', each time
// resume moves n on, and 'c' finally matches at index 3.
bool glob(std::string_view mask, std::string_view name) {
    std::size_t m = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || lower(mask[m]) == lower(name[n]))) {
            ++m;
            ++n;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

// Names in the order a player looks for them: letters without regard to
// case, then by their bytes.
bool name_before(const std::string& a, const std::string& b) {
    const auto less = [](char x, char y) { return lower(x) < lower(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less)) return false;
    // Names equal without case, such as "Save" and "save", fall back to byte order, which keeps
    // the sort deterministic: "Save" comes first since 'S' < 's'.
    return a < b;
}

// The name is stored without a terminator, and free_directory_list relies on recomputing exactly
// this size.
std::uint32_t block_size(std::size_t name_length) {
    return static_cast<std::uint32_t>(sizeof(DirectoryEntry) + name_length);
}

// The name starts one DirectoryEntry past e.
char* name_bytes(DirectoryEntry* e) { return reinterpret_cast<char*>(e + 1); }
const char* name_bytes(const DirectoryEntry* e) { return reinterpret_cast<const char*>(e + 1); }

struct ListBuilder {
    DirectoryEntry* head = nullptr;
    DirectoryEntry* tail = nullptr;
    int count = 0;

    void append(std::string_view name, std::uint8_t attributes, bool split_ext) {
        // Names too long for name_length are skipped and not counted.
        if (name.size() > 0xFFFF) return;
        void* p = vmem::alloc_record(block_size(name.size()));
        if (p == nullptr) records_exhausted();
        auto* e = new (p) DirectoryEntry{};
        std::memcpy(name_bytes(e), name.data(), name.size());
        e->name_length = static_cast<std::uint16_t>(name.size());
        e->ext_start = e->name_length;
        if (split_ext) {
            const std::size_t dot = name.rfind('.');
            // A leading dot is not an extension: ".profile" keeps ext_start at name_length, while
            // "a.b.sav" splits at 3, giving ".sav".
            if (dot != std::string_view::npos && dot > 0) e->ext_start = static_cast<std::uint16_t>(dot);
        }
        e->attributes = attributes;
        // An empty builder makes e the head; otherwise e is linked after the old tail.
        e->previous = tail;
        (tail != nullptr ? tail->next : head) = e;
        tail = e;
        ++count;
    }
};

bool hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

void list_folder(ListBuilder& b, std::string_view mask, std::uint8_t attributes) {
    // The folder keeps its trailing slash; the mask is what follows it.
    const std::string folder(folder_of(mask));
    const std::string_view names = mask_of(mask);
    auto items = platform::read_folder(folder);
    // An unreadable folder leaves the builder empty.
    if (!items) return;
    const bool show_hidden = (attributes & kAttrHidden) != 0;
    std::vector<std::string> folders, files;
    for (auto& item : *items) {
        if (hidden(item.name) && !show_hidden) continue;
        // Folders bypass the mask, so every visible sub-folder is listed.
        if (item.folder) {
            folders.push_back(std::move(item.name));
        } else if (mask_matches(names, item.name)) {
            files.push_back(std::move(item.name));
        }
    }
    std::sort(folders.begin(), folders.end(), name_before);
    std::sort(files.begin(), files.end(), name_before);
    const auto flag = [](const std::string& n) { return hidden(n) ? kAttrHidden : 0; };
    // Folders are appended before files, each group already sorted.
    for (const auto& n : folders) b.append(n, static_cast<std::uint8_t>(kAttrDirectory | flag(n)), true);
    for (const auto& n : files) b.append(n, static_cast<std::uint8_t>(kAttrArchive | flag(n)), true);
}

void list_drives(ListBuilder& b) {
    std::vector<std::string> drives{"/", platform::home_folder()};
    for (auto& m : platform::mounted_folders()) drives.push_back(std::move(m));
    std::vector<std::string> seen;
    for (const auto& d : drives) {
        // First occurrence wins, so a home folder equal to "/" or a repeated mount point is listed
        // once.
        if (std::find(seen.begin(), seen.end(), d) != seen.end()) continue;
        seen.push_back(d);
        // No extension split: the whole path is the entry's name.
        b.append(d, kAttrDirectory, false);
    }
}

}  // namespace

std::string_view full_name(const DirectoryEntry& e) { return {name_bytes(&e), e.name_length}; }
std::string_view entry_name(const DirectoryEntry& e) { return full_name(e).substr(0, e.ext_start); }
// ext_start equal to name_length gives an empty extension.
std::string_view entry_ext(const DirectoryEntry& e) { return full_name(e).substr(e.ext_start); }

// Any mask not starting with '/', the empty one included, lists drives. list is overwritten
// without freeing what it held.
int list_directory(DirectoryEntry*& list, std::string_view mask, std::uint8_t attributes) {
    ListBuilder b;
    if (!mask.empty() && mask.front() == '/') {
        list_folder(b, mask, attributes);
    } else {
        list_drives(b);
    }
    list = b.head;
    return b.count;
}

void free_directory_list(DirectoryEntry*& list) {
    while (list != nullptr) {
        DirectoryEntry* e = list;
        list = e->next;
        // The size is read from the entry before its destructor runs.
        const std::uint32_t size = block_size(e->name_length);
        e->~DirectoryEntry();
        vmem::free_block(e, size);
    }
}

bool mask_matches(std::string_view mask, std::string_view name) {
    if (glob(mask, name)) return true;
    // For "*.*" and "README", glob fails for want of a dot, but the name has none and "*" matches
    // it.
    return mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && name.find('.') == std::string_view::npos &&
           glob(mask.substr(0, mask.size() - 2), name);
}

std::string_view folder_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::string_view mask_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string expand_path(std::string_view path) {
    std::string whole(path);
    if (whole.empty() || whole.front() != '/') {
        // A relative path is resolved against the absolute current folder.
        whole = platform::absolute_path(".") + "/" + whole;
    }
    std::vector<std::string_view> parts;
    std::string_view rest = whole;
    std::string_view last;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        const bool final = slash == std::string_view::npos;
        // Only a final part other than "." or ".." becomes the mask; those two are resolved as
        // folders, leaving the mask to default to "*".
        if (final && part != "." && part != "..") {
            last = part;
            break;
        }
        // Empty parts come from leading, trailing or doubled slashes.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // ".." at the root stays at the root.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out = "/";
    for (const auto p : parts) {
        out += p;
        out += '/';
    }
    out += last.empty() ? std::string_view("*") : last;
    return out;
}

}  // namespace toolkit
