#pragma once
// The game's log. Fixed texts go through unchanged; tests attach a CapturingSink and assert
// on exact lines.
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
