#pragma once
// Multicast event: listeners subscribe and get a token to unsubscribe with. A listener removed
// while the event runs is not called afterwards; one added while it runs waits for the next time.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Token = uint64_t;
    Token Subscribe(std::function<void(Args...)> listener) {
        Token t = next_++;
        listeners_.push_back({t, std::move(listener)});
        return t;
    }
    void Unsubscribe(Token token) {
        for (auto& l : listeners_)
            if (l.token == token) l.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    void Invoke(Args... args) {
        ++depth_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i)
            if (listeners_[i].fn) {
                auto fn = listeners_[i].fn;  // the listener may unsubscribe itself
                fn(args...);
            }
        if (--depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& l : listeners_) l.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.fn ? 1 : 0;
        return n;
    }

private:
    struct Listener {
        Token token;
        std::function<void(Args...)> fn;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
    }
    std::vector<Listener> listeners_;
    Token next_ = 1;
    int depth_ = 0;
};

}  // namespace engine
