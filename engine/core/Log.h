#pragma once
// The game's log. Fixed texts go through unchanged; tests attach a CapturingSink and assert
// on exact lines.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rl {

// Debug lines are for sinks that ask for them; standard error shows info and up by default.
enum class LogLevel { Debug, Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    static void debug(std::string_view line) { write(LogLevel::Debug, line); }
    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, std::string_view line);

    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
    // The standard-error sink is on by default; quiet runs and benchmarks turn it off.
    static void setStderrEnabled(bool enabled);
    static void setStderrMinimumLevel(LogLevel level);
};

// "debug", "info", "warning" or "error"; nullopt for anything else.
std::optional<LogLevel> parseLogLevel(std::string_view name);

// Appends the lines at `minimum` and up to a file, each with its UTC time. Past `maxBytes` the
// file becomes `<file>.1` (replacing the one before) and a new one starts, so a long-lived
// game keeps at most twice the cap on disk.
class FileLogSink : public LogSink {
public:
    static constexpr std::uintmax_t DefaultMaxBytes = 1024 * 1024;

    // Logs an error and writes nothing when the file cannot be opened; see isOpen().
    FileLogSink(std::filesystem::path file, LogLevel minimum,
                std::uintmax_t maxBytes = DefaultMaxBytes);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    void write(LogLevel level, std::string_view line) override;
    bool isOpen() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

private:
    bool open();
    void rotate();

    std::filesystem::path path_;
    LogLevel minimum_;
    std::uintmax_t maxBytes_;
    std::FILE* file_ = nullptr;
    std::uintmax_t written_ = 0;
};

// Keeps every line written while it lives.
class CapturingSink : public LogSink {
public:
    CapturingSink() { Log::addSink(this); }
    ~CapturingSink() override { Log::removeSink(this); }
    CapturingSink(const CapturingSink&) = delete;
    CapturingSink& operator=(const CapturingSink&) = delete;

    void write(LogLevel level, std::string_view line) override {
        lines.emplace_back(level, std::string(line));
    }
    bool contains(std::string_view line) const;
    bool contains(LogLevel level, std::string_view line) const;
    int count(std::string_view line) const;
    void clear() { lines.clear(); }

    std::vector<std::pair<LogLevel, std::string>> lines;
};

} // namespace rl
