#pragma once
// A UI event (a button's click, a slider's value change) with two kinds of listener:
// - persistent ones, bound when a scene or template is built (what an editor would wire), and
// - run-time ones, added by code. RemoveAllListeners() drops only the run-time ones, so code that
//   "replaces the listeners" never unhooks the scene's own wiring.
// Listeners run persistent first, then run-time, each in the order added; one removed while the
// event runs is not called afterwards.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Token = uint64_t;

    Token AddListener(Listener fn) { return Add(std::move(fn), false); }
    Token AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }
    void RemoveListener(Token token) {
        for (auto& e : entries_)
            if (e.token == token) e.fn = nullptr;
        Compact();
    }
    // Run-time listeners only; scene-bound ones stay.
    void RemoveAllListeners() {
        for (auto& e : entries_)
            if (!e.persistent) e.fn = nullptr;
        Compact();
    }
    int listenerCount() const { return Count(false); }
    int persistentListenerCount() const { return Count(true); }

    void Invoke(Args... args) {
        ++depth_;
        // Persistent first, then run-time; a snapshot of the count keeps additions for next time.
        const size_t n = entries_.size();
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < n && i < entries_.size(); ++i) {
                if (!entries_[i].fn || entries_[i].persistent != (pass == 0)) continue;
                Listener fn = entries_[i].fn;  // the listener may remove itself
                fn(args...);
            }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        Token token;
        Listener fn;
        bool persistent;
    };
    Token Add(Listener fn, bool persistent) {
        Token t = next_++;
        entries_.push_back({t, std::move(fn), persistent});
        return t;
    }
    int Count(bool persistent) const {
        int n = 0;
        for (auto& e : entries_) n += (e.fn && e.persistent == persistent) ? 1 : 0;
        return n;
    }
    void Compact() {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> entries_;
    Token next_ = 1;
    int depth_ = 0;
};

}  // namespace engine
