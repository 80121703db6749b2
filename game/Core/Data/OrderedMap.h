#pragma once
// Map and set that remember insertion order. Content tables and the player's maps are walked by
// shops, reward draws and the save writer, and every one of those walks must see entries in the
// order they were added. A linked list holds the entries (stable iterators, cheap erase); a hash
// index finds them by key.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using List = std::list<value_type>;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> rows) {
        for (const auto& row : rows) insert_or_assign(row.first, row.second);
    }
    OrderedMap(const OrderedMap& other) { CopyFrom(other); }
    OrderedMap(OrderedMap&& other) noexcept = default;  // list nodes move, so index iterators stay valid
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            clear();
            CopyFrom(other);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept = default;

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    bool contains(const K& key) const { return index_.count(key) != 0; }
    size_t count(const K& key) const { return index_.count(key); }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : it->second;
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : const_iterator(it->second);
    }

    // Pointer to the value, or nullptr: the "try get" of callers that handle a miss themselves.
    V* get(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* get(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }

    // Throws std::out_of_range for a missing key, like a direct index into a map whose key is absent.
    V& at(const K& key) {
        if (V* v = get(key)) return *v;
        throw std::out_of_range("OrderedMap: key not found");
    }
    const V& at(const K& key) const {
        if (const V* v = get(key)) return *v;
        throw std::out_of_range("OrderedMap: key not found");
    }

    // Adds a default value at the end when the key is new.
    V& operator[](const K& key) {
        if (V* v = get(key)) return *v;
        return emplace(key, V{}).first->second;
    }

    // Adds at the end unless the key exists; an existing entry keeps its value and place.
    template <class... Args>
    std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
        auto found = index_.find(key);
        if (found != index_.end()) return {found->second, false};
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
        auto it = std::prev(items_.end());
        index_.emplace(key, it);
        return {it, true};
    }
    std::pair<iterator, bool> insert(const value_type& row) { return emplace(row.first, row.second); }

    // Replaces the value of an existing key in place (its position stays) or adds at the end.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto found = index_.find(key);
        if (found != index_.end()) {
            found->second->second = std::forward<M>(value);
            return {found->second, false};
        }
        return emplace(key, std::forward<M>(value));
    }

    bool erase(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        items_.erase(found->second);
        index_.erase(found);
        return true;
    }
    iterator erase(const_iterator pos) {
        index_.erase(pos->first);
        return items_.erase(pos);
    }

    void clear() {
        items_.clear();
        index_.clear();
    }

    bool operator==(const OrderedMap& other) const {
        if (size() != other.size()) return false;
        auto a = begin();
        auto b = other.begin();
        for (; a != end(); ++a, ++b) {
            if (!(a->first == b->first) || !(a->second == b->second)) return false;
        }
        return true;
    }

private:
    void CopyFrom(const OrderedMap& other) {
        for (const auto& row : other.items_) emplace(row.first, row.second);
    }

    List items_;
    std::unordered_map<K, iterator, Hash> index_;
};

template <class K, class Hash = std::hash<K>>
class OrderedSet {
public:
    using value_type = K;
    using List = std::list<K>;
    using const_iterator = typename List::const_iterator;
    using iterator = const_iterator;  // elements are keys: never changed in place

    OrderedSet() = default;
    OrderedSet(std::initializer_list<K> keys) {
        for (const auto& k : keys) insert(k);
    }
    OrderedSet(const OrderedSet& other) { CopyFrom(other); }
    OrderedSet(OrderedSet&& other) noexcept = default;
    OrderedSet& operator=(const OrderedSet& other) {
        if (this != &other) {
            clear();
            CopyFrom(other);
        }
        return *this;
    }
    OrderedSet& operator=(OrderedSet&& other) noexcept = default;

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    bool contains(const K& key) const { return index_.count(key) != 0; }
    size_t count(const K& key) const { return index_.count(key); }

    // True when the key was new (added at the end).
    bool insert(const K& key) {
        if (contains(key)) return false;
        items_.push_back(key);
        index_.emplace(key, std::prev(items_.end()));
        return true;
    }
    bool erase(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        items_.erase(found->second);
        index_.erase(found);
        return true;
    }
    void clear() {
        items_.clear();
        index_.clear();
    }
    bool operator==(const OrderedSet& other) const { return items_ == other.items_; }

private:
    void CopyFrom(const OrderedSet& other) {
        for (const auto& k : other.items_) insert(k);
    }

    List items_;
    std::unordered_map<K, typename List::iterator, Hash> index_;
};
