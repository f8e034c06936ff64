/*
 * Stores texts as files directly inside one folder, with the key as the file name. Reading,
 * writing and removing put the key through the same name check that listing applies to the names
 * it finds. Filesystem calls here report through error codes, so a failed write comes back as
 * false and a failed removal goes unreported.
 */
#include "platform/desktop/FolderTextStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/SmallFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr const char* kPartSuffix = ".part";

}  // namespace

// Refusing the suffix keeps "a.part", the temporary file of key "a", from being listed or used as
// a key.
bool FolderTextStorage::Usable(const std::string& key) {
    return !key.empty() && key[0] != '.' && key.find('/') == std::string::npos &&
           key.find('\0') == std::string::npos && !key.ends_with(kPartSuffix);
}

std::vector<std::string> FolderTextStorage::Keys() const {
    std::vector<std::string> out;
    std::error_code ec;
    // A missing folder sets ec at once, so the list is empty.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // An error here skips just this entry, since increment sets ec afresh.
        if (Usable(name) && it->is_regular_file(ec)) out.push_back(name);
    }
    return out;
}

std::optional<std::string> FolderTextStorage::Get(const std::string& key) const {
    if (!Usable(key)) return std::nullopt;
    try {
        return ReadWholeSmallFile(folder_ / key, kMaxFileBytes);
    } catch (const FileReadError&) {
        return std::nullopt;
    }
}

bool FolderTextStorage::Set(const std::string& key, const std::string& value) {
    if (!Usable(key)) return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path part = folder_ / (key + kPartSuffix);
    const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = true;
    // write may take fewer bytes than asked: if 4 of 10 go out, the next pass sends the remaining
    // 6 from offset 4.
    for (std::size_t at = 0; ok && at < value.size();) {
        const ssize_t n = write(fd, value.data() + at, value.size() - at);
        ok = n > 0;
        if (ok) at += static_cast<std::size_t>(n);
    }
    // No fsync: it would cost the frame that takes a backup 1-20 ms on an ordinary disk. A power
    // cut may leave a new backup empty; its checksum tells, and the one before it is used.
    ok = close(fd) == 0 && ok;
    if (ok) fs::rename(part, folder_ / key, ec);
    if (!ok || ec) {
        fs::remove(part, ec);
        return false;
    }
    return true;
}

void FolderTextStorage::Remove(const std::string& key) {
    if (!Usable(key)) return;
    std::error_code ec;
    fs::remove(folder_ / key, ec);
}

}  // namespace engine
