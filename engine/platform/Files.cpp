/*
 * Reads, writes and deletes files by name inside one folder. The operations first pass the name
 * through resolve(), which refuses unsafe names, and any name when there is no data folder. Text
 * and byte variants share readRaw() and writeRaw(); writes end in replaceFile(), which leaves the
 * cause of a failure in errno for writeRaw() to log.
 */
#include "engine/platform/Files.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace rl {
namespace fs = std::filesystem;

namespace {

std::string systemError() {
    return std::strerror(errno);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    // One write may take only part of the data, so the loop moves on by what was taken; EINTR
    // means a signal came before any byte was written, and the call is repeated.
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes to a fresh temporary next to `target` and renames it over; errno tells why not.
bool replaceFile(const fs::path& target, const char* data, std::size_t size) {
    std::string temp = target.string() + ".tmpXXXXXX";
    // mkstemp fills in the X's in place, so `temp` then holds the real name for the rename and the
    // unlink.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp opens the file to its owner alone, hence the fchmod. The fsync comes before the
    // rename so that the target's name does not point at data that has yet to reach the disk.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close() stands first in the && so that the descriptor is closed even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return true;
    // If `ok` is still true, the rename is what failed and errno is its own. The cause is put back
    // after the unlink, which may change errno.
    savedErrno = ok ? errno : savedErrno;
    ::unlink(temp.c_str());
    errno = savedErrno;
    return false;
}

} // namespace

Files Files::inDataFolder() {
    Files files(DataFolder::current());
    files.usable_ = !files.folder_.empty(); // never the current directory instead
    return files;
}

// Judges the text alone, without looking at the disk. A null character is refused because system
// calls would end the path there.
bool Files::isSafeName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const fs::path path(name);
    if (path.is_absolute() || path.has_root_path()) return false;
    // Compares whole parts: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside the folder.
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Files::resolve(std::string_view name) const {
    if (!usable_) {
        Log::error("There is no data folder for '" + std::string(name) + "'; it is not kept");
        return std::nullopt;
    }
    if (isSafeName(name)) return folder_ / fs::path(name);
    Log::error("Refused file name '" + std::string(name) +
               "': it must be relative to the data folder and must not contain '..'");
    return std::nullopt;
}

bool Files::exists(std::string_view name) const {
    auto path = resolve(name);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

std::optional<std::string> Files::readRaw(std::string_view name) const {
    auto path = resolve(name);
    std::error_code ec;
    if (!path || !fs::exists(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that exists but could not be opened has left the stream failed without reaching its
    // end, so it is caught here.
    if (!in.good() && !in.eof()) {
        Log::error("Could not read " + path->string());
        return std::nullopt;
    }
    return content;
}

std::optional<std::string> Files::readText(std::string_view name) const {
    return readRaw(name);
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(std::string_view name) const {
    auto content = readRaw(name);
    if (!content) return std::nullopt;
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

bool Files::writeRaw(std::string_view name, const char* data, std::size_t size) const {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    // An error here is not reported by itself: without the folder, replaceFile() fails too and its
    // cause is logged.
    fs::create_directories(path->parent_path(), ec);
    if (replaceFile(*path, data, size)) return true;
    Log::error("Could not write " + path->string() + ": " + systemError());
    return false;
}

bool Files::writeText(std::string_view name, std::string_view text) const {
    return writeRaw(name, text.data(), text.size());
}

bool Files::writeBytes(std::string_view name, std::span<const std::uint8_t> bytes) const {
    return writeRaw(name, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::remove(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    // A missing file gives false with no error, so it is not logged.
    bool removed = fs::remove(*path, ec);
    if (ec) Log::error("Could not delete " + path->string() + ": " + ec.message());
    return removed;
}

} // namespace rl
