#pragma once
// A dictionary whose contents are an ordered list of key/value records (`list`), the form the
// scene data stores and edits, with a key -> position table built on first need and never stored.
// Scene data may load one key more than once: the table then points at its last record, and
// Count, Keys, Values, CopyTo and enumeration still see every record. Operations that change the
// dictionary keep keys unique. Main thread only.
//
// SerializableDictionary<> (no arguments) is the common, empty base of every instance.
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class TKey = void, class TValue = void>
class SerializableDictionary;

template <>
class SerializableDictionary<void, void> {
 public:
  SerializableDictionary() = default;
  virtual ~SerializableDictionary() = default;
};

template <class TKey, class TValue>
class SerializableDictionary : public SerializableDictionary<> {
  struct SerializableKeyValuePair {
    TKey Key;
    TValue Value;
    SerializableKeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
  };

 public:
  using KeyValuePair = std::pair<TKey, TValue>;

  // The stored form: the only copy of the contents, in enumeration order. Whoever replaces it
  // directly (the scene data) calls OnAfterDeserialize afterwards.
  std::vector<SerializableKeyValuePair> list;

  // The serialisation's notifications.
  void OnBeforeSerialize() {}
  void OnAfterDeserialize() { _keyPositions.reset(); }

  // The indexer. Reading an absent key throws std::out_of_range; writing a present key replaces
  // its record in place, a new key is appended.
  const TValue& Item(const TKey& key) {
    auto& table = KeyPositions();
    auto it = table.find(key);
    if (it == table.end())
      throw std::out_of_range("SerializableDictionary: the key is not in the dictionary");
    return list[static_cast<std::size_t>(it->second)].Value;
  }
  void Item(const TKey& key, TValue value) {
    auto& table = KeyPositions();
    if (auto it = table.find(key); it != table.end()) {
      list[static_cast<std::size_t>(it->second)] = SerializableKeyValuePair(key, std::move(value));
      ++version_;
    } else {
      Append(table, key, std::move(value));
    }
  }

  // Fresh copies, in list order (loaded duplicates included).
  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(list.size());
    for (const auto& r : list) keys.push_back(r.Key);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(list.size());
    for (const auto& r : list) values.push_back(r.Value);
    return values;
  }

  bool ContainsKey(const TKey& key) { return KeyPositions().contains(key); }

  // Throws std::invalid_argument, changing nothing, when the key is present.
  void Add(const TKey& key, TValue value) {
    auto& table = KeyPositions();
    if (table.contains(key))
      throw std::invalid_argument("An element with the same key already exists in the dictionary.");
    Append(table, key, std::move(value));
  }

  // Takes the key's record out; the records behind it move forward and are re-indexed.
  bool Remove(const TKey& key) {
    auto& table = KeyPositions();
    auto it = table.find(key);
    if (it == table.end()) return false;
    const int p = it->second;
    table.erase(it);
    list.erase(list.begin() + p);
    for (int i = p; i < Count(); ++i) table[list[static_cast<std::size_t>(i)].Key] = i;
    ++version_;
    return true;
  }

  // The value and true, or TValue{} and false.
  bool TryGetValue(const TKey& key, TValue& value) {
    auto& table = KeyPositions();
    auto it = table.find(key);
    if (it == table.end()) {
      value = TValue{};
      return false;
    }
    value = list[static_cast<std::size_t>(it->second)].Value;
    return true;
  }

  int Count() const { return static_cast<int>(list.size()); }
  bool IsReadOnly() const { return false; }

  void Add(const KeyValuePair& kvp) { Add(kvp.first, kvp.second); }
  void Clear() {
    list.clear();
    _keyPositions.reset();
    ++version_;
  }
  // By key only: the pair's value is not compared.
  bool Contains(const KeyValuePair& kvp) { return ContainsKey(kvp.first); }
  bool Remove(const KeyValuePair& kvp) { return Remove(kvp.first); }

  // Every record as a pair into array from arrayIndex on. Throws, writing nothing:
  // std::out_of_range for a negative index (when there is a record to write), std::invalid_argument
  // "arrayIndex" when fewer than Count elements are left from arrayIndex on.
  void CopyTo(std::span<KeyValuePair> array, int arrayIndex) const {
    if (list.empty()) return;
    if (arrayIndex < 0)
      throw std::out_of_range("SerializableDictionary::CopyTo: arrayIndex " + std::to_string(arrayIndex) +
                              " is negative");
    if (static_cast<long long>(array.size()) - arrayIndex < Count())
      throw std::invalid_argument("arrayIndex");
    for (std::size_t i = 0; i < list.size(); ++i)
      array[static_cast<std::size_t>(arrayIndex) + i] = ToKeyValuePair(list[i]);
  }

  // Enumeration in list order; a change to the dictionary meanwhile is reported (std::logic_error)
  // at the enumeration's next step.
  class Enumerator {
   public:
    // Steps to the next record; false past the last.
    bool MoveNext() {
      Check();
      if (next_ >= owner_->list.size()) return false;
      current_ = ToKeyValuePair(owner_->list[next_++]);
      return true;
    }
    const KeyValuePair& Current() const { return *current_; }

   private:
    friend class SerializableDictionary;
    explicit Enumerator(const SerializableDictionary& owner) : owner_(&owner), version_(owner.version_) {}
    void Check() const {
      if (owner_->version_ != version_)
        throw std::logic_error("SerializableDictionary: changed while being enumerated");
    }
    const SerializableDictionary* owner_;
    unsigned long version_;
    std::size_t next_ = 0;
    std::optional<KeyValuePair> current_;
  };
  Enumerator GetEnumerator() const { return Enumerator(*this); }

  // Range-for over the same enumeration.
  class Iterator {
   public:
    const KeyValuePair& operator*() const { return enumerator_.Current(); }
    Iterator& operator++() {
      done_ = !enumerator_.MoveNext();
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return done_; }

   private:
    friend class SerializableDictionary;
    explicit Iterator(Enumerator e) : enumerator_(std::move(e)) { ++*this; }
    Enumerator enumerator_;
    bool done_ = false;
  };
  Iterator begin() const { return Iterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

 private:
  using Table = std::unordered_map<TKey, int>;

  Table& KeyPositions() {
    if (!_keyPositions) _keyPositions = MakeKeyPositions();
    return *_keyPositions;
  }
  // A later record of the same key overwrites the earlier position: the last one wins.
  Table MakeKeyPositions() const {
    Table table(list.size());
    for (int i = 0; i < Count(); ++i) table[list[static_cast<std::size_t>(i)].Key] = i;
    return table;
  }
  static KeyValuePair ToKeyValuePair(const SerializableKeyValuePair& skvp) { return {skvp.Key, skvp.Value}; }

  // The table entry first, with the place the record is about to take.
  void Append(Table& table, const TKey& key, TValue value) {
    table[key] = Count();
    list.emplace_back(key, std::move(value));
    ++version_;
  }

  std::optional<Table> _keyPositions;  // not built until first needed; dropped by a load or Clear
  unsigned long version_ = 0;          // counts changes, for the enumerators
};

}  // namespace game
