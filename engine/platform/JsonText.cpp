/*
 * Parses JSON through the library's SAX interface so that depth and errors are controlled here,
 * and formats the texts that go with it. parseJsonText lets a DocumentBuilder receive the parser's
 * events and assemble the document; a refused bracket or a parse error ends the parse with a false
 * return. The error text is then made from the builder's state, with line and column counted from
 * the source text where the library gives none, and passed through printableText so that raw bytes
 * do not reach the output.
 */
#include "engine/platform/JsonText.h"

#include <charconv>
#include <vector>

namespace rl {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, 0 when it is not one.
std::size_t utf8Length(std::string_view s) {
    // `s` must not be empty, since byte(0) is read unchecked; follows() does check the end, so a
    // sequence cut short gives 0.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto follows = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return i < s.size() && byte(i) >= lo && byte(i) <= hi;
    };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // The second byte's range is narrowed to refuse overlong forms after 0xE0 and the
        // surrogates U+D800 to U+DFFF after 0xED.
        const unsigned char lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
        return follows(1, lo, hi) && follows(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // 0xF0 0x90 starts at U+10000 and 0xF4 0x8F ends at U+10FFFF, the last code point.
        const unsigned char lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(1, lo, hi) && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

struct TextPosition {
    std::size_t line = 1, column = 0;
};

// The line and column (both from 1, in bytes) of the byte at `offset`.
TextPosition positionAt(std::string_view text, std::size_t offset) {
    TextPosition at{1, 1};
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

std::string describe(std::string_view text, std::size_t offset, const std::string& what) {
    const TextPosition at = positionAt(text, offset);
    return "parse error at line " + std::to_string(at.line) + ", column " +
           std::to_string(at.column) + ": " + what;
}

// Where the document first goes deeper than `maxDepth`: the bracket that does it.
std::size_t depthExceededAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    // Brackets inside strings do not count, and an escaped quote does not end a string. The parser
    // has already accepted everything before the bracket in question, so this light scan is
    // enough. With maxDepth 2, "[[[" gives offset 2.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the document as the library's own parser would, but stops at a depth limit and keeps
// the error and its position instead of throwing.
template <class Json> class DocumentBuilder {
public:
    using String = typename Json::string_t;

    DocumentBuilder(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(typename Json::number_integer_t v) { return put(v); }
    bool number_unsigned(typename Json::number_unsigned_t v) { return put(v); }
    bool number_float(typename Json::number_float_t v, const String&) { return put(v); }
    bool string(String& v) { return put(std::move(v)); }
    bool binary(typename Json::binary_t& v) { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(String& name) {
        // Finds or creates the member, so a repeated key reuses the slot and its last value wins.
        key_ = &(*open_.back())[name];
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }
    // `position` is just past `token`, where the library stopped reading.
    bool parse_error(std::size_t position, const std::string& token,
                     const typename Json::exception& e) {
        // For 1e999 in "[1e999]" the position is 6 and the token 5 long, so the error points at
        // offset 1. The min() keeps the subtraction from wrapping below zero.
        position_ = position - std::min(position, token.size());
        message_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    std::size_t tokenStart() const { return position_; }
    const std::string& message() const { return message_; }

private:
    // Stores a value where the document is open: as the root, at the end of the innermost array,
    // or in the slot key() picked. The returned pointer stays valid while the new value is open,
    // because its parent cannot grow until it is closed.
    template <class V> Json* place(V&& v) {
        if (open_.empty()) {
            root_ = Json(std::forward<V>(v));
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(Json(std::forward<V>(v)));
            return &parent.back();
        }
        *key_ = Json(std::forward<V>(v));
        return key_;
    }
    template <class V> bool put(V&& v) {
        place(std::forward<V>(v));
        return true;
    }
    bool open(Json&& container) {
        // With a limit of 64, the 65th nested bracket finds 64 open containers and is refused.
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    int maxDepth_;
    std::vector<Json*> open_;
    Json* key_ = nullptr;
    bool tooDeep_ = false;
    std::size_t position_ = 0;
    std::string message_;
};

// The library's message without its "[json.exception...] " prefix.
std::string withoutPrefix(const std::string& what) {
    const std::size_t detail = what.find("] ");
    return detail == std::string::npos ? what : what.substr(detail + 2);
}

} // namespace

std::string describeRange(double lo, double hi) {
    const auto format = [](double v) {
        char out[400];
        // Fixed notation is forced for whole numbers, as the shortest form of 100000 would be
        // 1e+05.
        const bool whole = v == std::floor(v) && std::abs(v) < 1e15;
        const auto end = whole ? std::to_chars(out, out + sizeof out, v, std::chars_format::fixed)
                               : std::to_chars(out, out + sizeof out, v);
        return std::string(out, end.ptr);
    };
    return "from " + format(lo) + " to " + format(hi);
}

std::string describeRange(long long lo, long long hi) {
    return "from " + std::to_string(lo) + " to " + std::to_string(hi);
}

std::string printableText(std::string_view text, std::size_t limit) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t i = 0;
    // The limit is tested before each piece, so no character or escape is split; the text may pass
    // it by up to 3 bytes before the dots.
    for (; i < text.size() && out.size() < limit;) {
        if (const std::size_t n = utf8Length(text.substr(i))) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i++]);
        out += "\\x";
        out += Hex[byte >> 4];
        out += Hex[byte & 15];
    }
    if (i < text.size()) out += "...";
    return out;
}

template <class Json>
std::optional<Json> parseJsonText(std::string_view text, const std::string& source,
                                  std::string& error, int maxDepth) {
    Json root;
    DocumentBuilder<Json> builder(root, maxDepth);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return root;
    std::string what;
    if (builder.tooDeep()) {
        what = describe(text, depthExceededAt(text, maxDepth),
                        "expected lists and objects nested at most " + std::to_string(maxDepth) +
                            " deep");
    } else {
        what = withoutPrefix(builder.message());
        // Syntax errors carry their own line and column; a number out of range does not.
        if (!what.starts_with("parse error")) what = describe(text, builder.tokenStart(), what);
    }
    error = printableText(source, 1000) + ": " + printableText(what, 300);
    return std::nullopt;
}

// The template's body is in this file, so each document type in use needs its own instantiation
// here.
template std::optional<nlohmann::json> parseJsonText(std::string_view, const std::string&,
                                                     std::string&, int);
template std::optional<nlohmann::ordered_json> parseJsonText(std::string_view, const std::string&,
                                                             std::string&, int);

} // namespace rl
