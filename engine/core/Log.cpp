/*
 * Sends each line to standard error and to the registered sinks, under one mutex in a shared
 * state. The standard error switch and minimum affect that output alone: sinks get lines of every
 * level and filter for themselves. A FileLogSink registers once its file is open and starts a new
 * file when the next line would pass the cap.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

namespace rl {
namespace {

struct LogState {
    // Workers log too (the sound card opening beside the first frame): one line at a time.
    // Recursive, so a sink that logs does not stop the game.
    std::recursive_mutex mutex;
    std::vector<LogSink*> sinks;
    bool stderrEnabled = true;
    LogLevel stderrMinimum = LogLevel::Info;
};

LogState& state() {
    // Built on first use, so code running during static initialisation can log too.
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "[debug] ";
    case LogLevel::Info:
        return "[info] ";
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    }
    return "";
}

} // namespace

void Log::write(LogLevel level, std::string_view line) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    if (s.stderrEnabled && level >= s.stderrMinimum) {
        // A string_view need not end in a null character, so the length is passed as the
        // precision.
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    }
    for (LogSink* sink : s.sinks)
        sink->write(level, line);
}

void Log::addSink(LogSink* sink) {
    const std::lock_guard lock(state().mutex);
    state().sinks.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    const std::lock_guard lock(state().mutex);
    auto& sinks = state().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::setStderrEnabled(bool enabled) {
    state().stderrEnabled = enabled;
}
void Log::setStderrMinimumLevel(LogLevel level) {
    state().stderrMinimum = level;
}

// The match is exact and case-sensitive: "Info" gives nullopt.
std::optional<LogLevel> parseLogLevel(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, LogLevel>, 4> Names{{
        {"debug", LogLevel::Debug},
        {"info", LogLevel::Info},
        {"warning", LogLevel::Warning},
        {"error", LogLevel::Error},
    }};
    for (const auto& [text, level] : Names)
        if (text == name) return level;
    return std::nullopt;
}

FileLogSink::FileLogSink(std::filesystem::path file, LogLevel minimum, std::uintmax_t maxBytes)
    : path_(std::move(file)), minimum_(minimum), maxBytes_(maxBytes) {
    // A sink that failed to open is never registered, so this error reaches only standard error
    // and the other sinks.
    if (!open()) {
        Log::error("log file " + path_.string() + ": cannot be opened");
        return;
    }
    Log::addSink(this);
}

FileLogSink::~FileLogSink() {
    // Unregistered before the file is closed; taking the log's mutex also waits for a line another
    // thread is writing.
    Log::removeSink(this);
    if (file_) std::fclose(file_);
}

bool FileLogSink::open() {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) return false;
    const auto size = std::filesystem::file_size(path_, ec);
    // Appending continues an earlier run's file, so its present size counts towards the cap.
    written_ = ec ? 0 : size;
    return true;
}

void FileLogSink::rotate() {
    std::fclose(file_);
    // If reopening fails, this stays null and later writes return at once.
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::path old = path_;
    old += ".1";
    std::filesystem::rename(path_, old, ec);
    // Without the rename the same file would grow on; starting it afresh keeps the cap.
    if (ec) std::filesystem::remove(path_, ec);
    open();
}

void FileLogSink::write(LogLevel level, std::string_view line) {
    if (!file_ || level < minimum_) return;
    std::array<char, 32> stamp{};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp.data(), stamp.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string text =
        std::string(stamp.data()) + " " + prefix(level) + std::string(line) + "\n";
    // With a cap of 100 and 90 bytes written, a 20-byte line rotates first. An empty file takes
    // even a line longer than the cap, since rotating would gain no room.
    if (written_ > 0 && written_ + text.size() > maxBytes_) {
        rotate();
        if (!file_) return;
    }
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_); // a crash keeps the lines that led to it
    written_ += text.size();
}

// Compares whole lines, not parts of them.
bool CapturingSink::contains(std::string_view line) const {
    return count(line) > 0;
}

bool CapturingSink::contains(LogLevel level, std::string_view line) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& l) { return l.first == level && l.second == line; });
}

int CapturingSink::count(std::string_view line) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.second == line; }));
}

} // namespace rl
