#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace rl {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool stderrEnabled = true;
    LogLevel stderrMinimum = LogLevel::Info;
};

LogState& state() {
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
    if (s.stderrEnabled && level >= s.stderrMinimum) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    }
    for (LogSink* sink : s.sinks)
        sink->write(level, line);
}

void Log::addSink(LogSink* sink) {
    state().sinks.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    auto& sinks = state().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::setStderrEnabled(bool enabled) {
    state().stderrEnabled = enabled;
}
void Log::setStderrMinimumLevel(LogLevel level) {
    state().stderrMinimum = level;
}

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
