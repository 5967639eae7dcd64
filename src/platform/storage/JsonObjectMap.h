#pragma once
// The object type of lb::Json: members kept in insertion order (a file written back keeps the
// order it was read in) with a hash index beside them, so that finding, adding or replacing a
// member costs O(1) on average instead of a walk over every member. Reading an object of n members
// is O(n), not O(n^2) as with a plain ordered vector.
//
// Objects of up to LinearLimit members are searched linearly and carry no index (most objects of
// the game's files are that small). Removing a member moves the ones after it, as in any vector,
// and rebuilds the index: O(n). Const member functions never change the object, so concurrent
// reads are safe.
//
// It is a drop-in for nlohmann::ordered_map (it derives from it and replaces every member function
// that finds or changes members); the vector functions it inherits must not be used to change the
// members, as they would bypass the index.
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <nlohmann/ordered_map.hpp>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace lb {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObjectMap : public nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
  using Base = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
  static_assert(std::is_convertible_v<const Key&, std::string_view>, "keys are text");

 public:
  using Container = typename Base::Container;
  using key_type = typename Base::key_type;
  using mapped_type = typename Base::mapped_type;
  using value_type = typename Base::value_type;
  using size_type = typename Base::size_type;
  using iterator = typename Base::iterator;
  using const_iterator = typename Base::const_iterator;
  using key_compare = typename Base::key_compare;

  // Objects this small are searched without an index.
  static constexpr size_type LinearLimit = 8;

  JsonObjectMap() = default;
  explicit JsonObjectMap(const Allocator& alloc) : Base(alloc) {}
  template <std::input_iterator It>
  JsonObjectMap(It first, It last, const Allocator& alloc = Allocator()) : Base(alloc) {
    insert(first, last);
  }
  JsonObjectMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator()) : Base(alloc) {
    insert(init.begin(), init.end());
  }

  // Adds the member when `key` is new (false and the existing member otherwise).
  template <class K, class V>
  requires std::is_convertible_v<const K&, std::string_view> std::pair<iterator, bool> emplace(K&& key, V&& value) {
    if (const size_type at = IndexOf(std::string_view(key)); at != npos) return {this->begin() + at, false};
    Container::emplace_back(std::forward<K>(key), std::forward<V>(value));
    Appended();
    return {std::prev(this->end()), true};
  }

  template <class K>
  requires std::is_convertible_v<const K&, std::string_view> T& operator[](K&& key) {
    return emplace(std::forward<K>(key), T{}).first->second;
  }
  template <class K>
  requires std::is_convertible_v<const K&, std::string_view>
  const T& operator[](const K& key) const { return at(key); }

  template <class K>
  requires std::is_convertible_v<const K&, std::string_view> T& at(const K& key) {
    const size_type i = IndexOf(std::string_view(key));
    if (i == npos) throw std::out_of_range("key not found");
    return Entry(i).second;
  }
  template <class K>
  requires std::is_convertible_v<const K&, std::string_view>
  const T& at(const K& key) const {
    const size_type i = IndexOf(std::string_view(key));
    if (i == npos) throw std::out_of_range("key not found");
    return Entry(i).second;
  }

  template <class K>
  requires std::is_convertible_v<const K&, std::string_view> iterator find(const K& key) {
    const size_type i = IndexOf(std::string_view(key));
    return i == npos ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(i);
  }
  template <class K>
  requires std::is_convertible_v<const K&, std::string_view> const_iterator find(const K& key)
  const {
    const size_type i = IndexOf(std::string_view(key));
    return i == npos ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(i);
  }
  template <class K>
  requires std::is_convertible_v<const K&, std::string_view> size_type count(const K& key)
  const { return IndexOf(std::string_view(key)) == npos ? 0 : 1; }

  template <class K>
  requires std::is_convertible_v<const K&, std::string_view> size_type erase(const K& key) {
    const size_type i = IndexOf(std::string_view(key));
    if (i == npos) return 0;
    erase(this->begin() + static_cast<std::ptrdiff_t>(i));
    return 1;
  }
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(iterator first, iterator last) {
    const iterator next = Base::erase(first, last);
    Reindex();
    return next;
  }

  std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
  std::pair<iterator, bool> insert(const value_type& value) { return emplace(value.first, value.second); }
  // Members whose key is already present are skipped (the first one wins).
  template <std::input_iterator It>
  void insert(It first, It last) {
    for (; first != last; ++first) emplace(first->first, first->second);
  }

  void clear() noexcept {
    Base::clear();
    slots_.clear();
  }

 private:
  static constexpr size_type npos = static_cast<size_type>(-1);

  const value_type& Entry(size_type i) const { return this->begin()[static_cast<std::ptrdiff_t>(i)]; }
  value_type& Entry(size_type i) { return this->begin()[static_cast<std::ptrdiff_t>(i)]; }
  static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  size_type IndexOf(std::string_view key) const {
    if (slots_.empty()) {
      for (size_type i = 0; i < this->size(); ++i)
        if (std::string_view(Entry(i).first) == key) return i;
      return npos;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
      const std::uint32_t slot = slots_[s];
      if (slot == 0) return npos;
      if (std::string_view(Entry(slot - 1).first) == key) return slot - 1;
    }
  }

  // Keeps the index right after one member was added at the end.
  void Appended() {
    if (slots_.empty() ? this->size() > LinearLimit : this->size() * 2 > slots_.size()) {
      Reindex();
    } else if (!slots_.empty()) {
      Place(this->size() - 1);
    }
  }

  // Rebuilds the index for the members as they are: none for small objects, otherwise a table of
  // at least four slots per member (grown again once it is half full).
  void Reindex() {
    slots_.clear();
    if (this->size() <= LinearLimit) return;
    std::size_t slots = 16;
    while (slots < this->size() * 4) slots *= 2;
    slots_.assign(slots, 0);
    for (size_type i = 0; i < this->size(); ++i) Place(i);
  }

  void Place(size_type i) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = Hash(Entry(i).first) & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = static_cast<std::uint32_t>(i + 1);
  }

  // Open addressing with linear probing: 0 is a free slot, otherwise the member's index + 1.
  // Empty while the object is small. A power of two in size.
  std::vector<std::uint32_t> slots_;
};

}  // namespace lb
