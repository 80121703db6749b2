#pragma once
// A small, bounded JSON reader for the save record's cloud form: one pass over the text into a
// flat tree whose strings point into the text where they hold no escapes. Refuses anything that
// is not one well-formed JSON value, or that nests deeper or runs longer than its limits.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class JsonDoc {
public:
    enum class Type : uint8_t { Null, Bool, Int, Float, String, Array, Object };
    struct Node {
        Type type = Type::Null;
        bool boolean = false;
        int64_t integer = 0;     // Int
        double number = 0;       // Int and Float
        std::string_view text;   // String
        uint32_t first = 0;      // Array and Object: children at kids[first, first + count)
        uint32_t count = 0;
    };

    // False (and `error` says why) when the text is not one JSON value within the limits.
    bool Parse(std::string_view text, size_t maxDepth, std::string* error);

    const Node& Root() const { return nodes_[0]; }
    const Node& Child(const Node& n, uint32_t i) const { return nodes_[kids_[n.first + i]]; }
    std::string_view Key(const Node& n, uint32_t i) const { return keys_[n.first + i]; }
    // The member of an object with this name (the last one when repeated), or null.
    const Node* Member(const Node& obj, std::string_view name) const;

private:
    bool Value(size_t depth, uint32_t& index);
    bool String(std::string_view& out);
    bool Number(Node& n);
    void Space();
    bool Fail(const char* why);

    std::string_view s_;
    size_t pos_ = 0;
    size_t maxDepth_ = 0;
    std::string error_;
    std::vector<Node> nodes_;
    std::vector<uint32_t> kids_;
    std::vector<std::string_view> keys_;
    std::vector<uint32_t> stackKids_;
    std::vector<std::string_view> stackKeys_;
    std::deque<std::string> decoded_;  // strings that held escapes
};
