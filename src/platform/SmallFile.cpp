/*
 * Reads a file in one bounded pass: the type is vetted, then the buffer is filled and trimmed to
 * what arrived.
 */
#include "platform/SmallFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

SmallFile ReadSmallFile(const fs::path& file, std::size_t maxBytes) {
    std::error_code ec;
    // Follows symbolic links, so a link is judged by its target.
    const fs::file_status status = fs::status(file, ec);
    if (ec) throw FileReadError(ec.message());
    // Checked before opening: opening a pipe would wait for a writer, a device never ends.
    switch (status.type()) {
        case fs::file_type::regular:
            break;
        case fs::file_type::directory:
            throw FileReadError("it is a folder");
        case fs::file_type::character:
        case fs::file_type::block:
            throw FileReadError("it is a device, not a file");
        default:
            throw FileReadError("it is not a plain file");
    }
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileReadError(errno ? std::strerror(errno) : "it cannot be opened");

    SmallFile out;
    // The extra byte tells a full file from a cut one: with maxBytes 4, a 4-byte file stays
    // complete, while a longer one yields 5 and is trimmed to 4.
    out.bytes.resize(maxBytes + 1);
    in.read(out.bytes.data(), static_cast<std::streamsize>(out.bytes.size()));
    // A file shorter than the buffer sets eof and fail but not bad, so it passes.
    if (in.bad()) throw FileReadError(errno ? std::strerror(errno) : "a read failed");
    out.bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (out.bytes.size() > maxBytes) {
        out.bytes.resize(maxBytes);
        out.complete = false;
    }
    return out;
}

}  // namespace engine
