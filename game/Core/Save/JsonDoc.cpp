/*
 * Reads JSON by recursive descent into flat vectors. Value reserves a node, then hands over to
 * String or Number, or calls itself for the children of an array or object; all of them advance
 * the shared cursor pos_. Nodes refer to their children by index, and each container's children
 * end up as one unbroken run in kids_, with their names at the same places in keys_. A failure is
 * recorded by Fail and passed up as false. Strings are views into the caller's text or into
 * decoded_, so the text must outlive any use of the tree.
 */
#include "game/Core/Save/JsonDoc.h"

#include <charconv>
#include <cmath>

bool JsonDoc::Fail(const char* why) {
    // Keeps the first reason only. It returns false so that callers can record the failure and
    // leave in one statement.
    if (error_.empty()) error_ = std::string(why) + " at offset " + std::to_string(pos_);
    return false;
}

void JsonDoc::Space() {
    while (pos_ < s_.size()) {
        char c = s_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

// Starts afresh on each call, so nodes and views from an earlier parse are no longer valid. Use
// Root only after this has returned true: for blank text there is no node at all.
bool JsonDoc::Parse(std::string_view text, size_t maxDepth, std::string* error) {
    s_ = text;
    pos_ = 0;
    maxDepth_ = maxDepth;
    error_.clear();
    nodes_.clear();
    kids_.clear();
    keys_.clear();
    decoded_.clear();
    // A rough guess of one node per 8 bytes, to save regrowth; 800 bytes reserve 116 nodes. It is
    // not a limit.
    nodes_.reserve(text.size() / 8 + 16);
    uint32_t root;
    // The outermost value is the first node made, which is why Root is index 0. With maxDepth 1,
    // [1] is accepted and [[1]] refused.
    bool ok = Value(0, root);
    if (ok) {
        Space();
        // Whitespace may follow the value, but a second value, as in "1 2", is an error.
        if (pos_ != s_.size()) ok = Fail("text after the value");
    }
    if (!ok && error) *error = error_;
    return ok;
}

const JsonDoc::Node* JsonDoc::Member(const Node& obj, std::string_view name) const {
    if (obj.type != Type::Object) return nullptr;
    // Searches from the end so that the last of repeated names wins. Testing before the decrement
    // makes the unsigned count work for an empty object.
    for (uint32_t i = obj.count; i-- > 0;)
        if (keys_[obj.first + i] == name) return &nodes_[kids_[obj.first + i]];
    return nullptr;
}

namespace {

// Appends the shortest UTF-8 form: 0xE9 becomes the bytes C3 A9. String has already joined
// surrogate pairs, so cp is at most 0x10FFFF and no lone surrogate arrives.
void Utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Expects pos_ on the opening quote. The first loop returns a view of the text without copying;
// the first backslash stops it, and the second loop goes on from there into a decoded copy.
bool JsonDoc::String(std::string_view& out) {
    ++pos_;  // opening quote
    size_t start = pos_;
    while (pos_ < s_.size()) {
        char c = s_[pos_];
        if (c == '"') {
            out = s_.substr(start, pos_ - start);
            ++pos_;
            return true;
        }
        if (c == '\\') break;
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
        // taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
        ++pos_;
    }
    if (pos_ >= s_.size()) return Fail("unterminated string");
    // Escapes: decode into owned storage.
    std::string& d = decoded_.emplace_back(s_.substr(start, pos_ - start));
    // d sits in a deque, where adding strings leaves the earlier ones in place; in a vector,
    // regrowth could break views already handed out.
    while (pos_ < s_.size()) {
        char c = s_[pos_++];
        if (c == '"') {
            // The view is taken only once d is complete, since appending can move its characters.
            out = d;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
        if (c != '\\') {
            d += c;
            continue;
        }
        if (pos_ >= s_.size()) break;
        char e = s_[pos_++];
        switch (e) {
        case '"': d += '"'; break;
        case '\\': d += '\\'; break;
        case '/': d += '/'; break;
        case 'b': d += '\b'; break;
        case 'f': d += '\f'; break;
        case 'n': d += '\n'; break;
        case 'r': d += '\r'; break;
        case 't': d += '\t'; break;
        case 'u': {
            auto quad = [&](uint32_t& v) {
                if (s_.size() - pos_ < 4) return false;
                v = 0;
                for (int k = 0; k < 4; ++k) {
                    int h = Hex(s_[pos_++]);
                    if (h < 0) return false;
                    v = v << 4 | uint32_t(h);
                }
                return true;
            };
            uint32_t cp;
            if (!quad(cp)) return Fail("bad \\u escape");
            // A high surrogate must be followed at once by a low one. D83D and DE00 give 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            if (cp >= 0xD800 && cp < 0xDC00) {
                uint32_t lo;
                if (s_.substr(pos_, 2) != "\\u") return Fail("lone surrogate");
                pos_ += 2;
                if (!quad(lo) || lo < 0xDC00 || lo >= 0xE000) return Fail("lone surrogate");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            } else if (cp >= 0xDC00 && cp < 0xE000) {
                return Fail("lone surrogate");
            }
            Utf8(d, cp);
            break;
        }
        default: return Fail("bad escape");
        }
    }
    return Fail("unterminated string");
}

// Checks the JSON grammar by hand before converting, since from_chars also takes forms JSON
// forbids, such as leading zeros.
bool JsonDoc::Number(Node& n) {
    size_t start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    auto digits = [&] {
        size_t d = pos_;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
        return pos_ - d;
    };
    size_t intDigits = digits();
    if (intDigits == 0) return Fail("bad number");
    if (intDigits > 1 && s_[pos_ - intDigits] == '0') return Fail("leading zero");
    bool integral = true;
    if (pos_ < s_.size() && s_[pos_] == '.') {
        ++pos_;
        // A fraction or an exponent makes the node a Float even for a whole value: 1.0 and 1e3 are
        // not Int.
        integral = false;
        if (digits() == 0) return Fail("bad number");
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
        ++pos_;
        integral = false;
        if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
        if (digits() == 0) return Fail("bad number");
    }
    const char* b = s_.data() + start;
    const char* e = s_.data() + pos_;
    if (integral) {
        // An integer beyond int64_t falls through to the double conversion: 9223372036854775807
        // stays an Int, one more becomes a Float.
        auto r = std::from_chars(b, e, n.integer);
        if (r.ec == std::errc() && r.ptr == e) {
            n.type = Type::Int;
            n.number = double(n.integer);
            return true;
        }
    }
    auto r = std::from_chars(b, e, n.number);
    if (r.ptr != e || !std::isfinite(n.number)) return Fail("number out of range");
    n.type = Type::Float;
    return true;
}

bool JsonDoc::Value(size_t depth, uint32_t& index) {
    Space();
    if (pos_ >= s_.size()) return Fail("unexpected end");
    // The node is reserved before its children are read, and the caller gets its index rather than
    // a pointer, because nodes_ may move as it grows.
    index = static_cast<uint32_t>(nodes_.size());
    nodes_.emplace_back();
    char c = s_[pos_];
    if (c == '{' || c == '[') {
        // Checked before going deeper, so maxDepth also bounds the recursion on the call stack.
        if (depth >= maxDepth_) return Fail("nested too deeply");
        bool object = c == '{';
        ++pos_;
        // Children found so far wait on the two stacks, and this container owns only the entries
        // above mark; those below belong to containers still open, or were left by a failed parse.
        size_t mark = stackKids_.size();
        Space();
        char close = object ? '}' : ']';
        if (pos_ < s_.size() && s_[pos_] == close) {
            ++pos_;
        } else {
            for (;;) {
                std::string_view key;
                if (object) {
                    Space();
                    if (pos_ >= s_.size() || s_[pos_] != '"') return Fail("member name expected");
                    if (!String(key)) return false;
                    Space();
                    if (pos_ >= s_.size() || s_[pos_] != ':') return Fail("':' expected");
                    ++pos_;
                }
                uint32_t child;
                if (!Value(depth + 1, child)) return false;
                stackKids_.push_back(child);
                // An array pushes an empty key for each element, so kids_ and keys_ stay the same
                // length and one index serves both.
                stackKeys_.push_back(key);
                Space();
                if (pos_ >= s_.size()) return Fail("unexpected end");
                if (s_[pos_] == ',') {
                    ++pos_;
                    // After a comma another element must follow, so a trailing comma as in [1,] is
                    // refused.
                    continue;
                }
                if (s_[pos_] != close) return Fail("',' or end expected");
                ++pos_;
                break;
            }
        }
        // Looked up only now, since a reference taken before the children were read could dangle.
        Node& n = nodes_[index];
        n.type = object ? Type::Object : Type::Array;
        n.first = static_cast<uint32_t>(kids_.size());
        n.count = static_cast<uint32_t>(stackKids_.size() - mark);
        // Inner containers close first. For [1,[2,3]] the inner array puts nodes 3 and 4 at
        // kids_[0, 2), then the outer one puts nodes 1 and 2 at kids_[2, 4).
        kids_.insert(kids_.end(), stackKids_.begin() + long(mark), stackKids_.end());
        keys_.insert(keys_.end(), stackKeys_.begin() + long(mark), stackKeys_.end());
        stackKids_.resize(mark);
        stackKeys_.resize(mark);
        return true;
    }
    if (c == '"') {
        std::string_view text;
        if (!String(text)) return false;
        nodes_[index].type = Type::String;
        nodes_[index].text = text;
        return true;
    }
    // Holding a reference is fine here because Number adds no nodes.
    if (c == '-' || (c >= '0' && c <= '9')) return Number(nodes_[index]);
    // Matches the start of the remaining text only; in "truex" the leftover x is refused by
    // whoever reads on after the value.
    auto word = [&](std::string_view w) {
        if (s_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    };
    if (word("true")) {
        nodes_[index].type = Type::Bool;
        nodes_[index].boolean = true;
        return true;
    }
    if (word("false")) {
        nodes_[index].type = Type::Bool;
        return true;
    }
    // A new node is already Null, so there is nothing to fill in.
    if (word("null")) return true;
    return Fail("unexpected character");
}
