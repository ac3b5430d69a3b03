#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Tests the bits, not by comparing: a comparison raises the invalid flag for
// a signaling NaN, and values from archives may be one.
[[nodiscard]] constexpr bool IsZero(double x) { return (std::bit_cast<std::uint64_t>(x) << 1) == 0; }

// The program's variables: a hash table of 17 chained buckets whose iteration
// order (buckets in turn, newest entry of a bucket first) is what listings and
// archives show. An index beside the buckets finds a name in constant time,
// so that the chains only keep the order. An entry that is removed keeps its
// storage, so a compiled program can hold on to it, but leaves its chain;
// reading it gives 0 and setting it again puts it back at the front of its
// bucket, as a fresh insertion would.
class CVariableTable {
 public:
  // 64 bytes: listing a large table walks them in bucket order.
  struct Entry {
    std::string name;
    double value = 0;
    // The chain of the present entries of the bucket.
    Entry* next = nullptr;
    Entry* previous = nullptr;
    std::uint32_t bucket = 0;
    bool present = false;
  };

  static constexpr std::uint32_t kBucketCount = 17;

  CVariableTable() = default;
  CVariableTable(const CVariableTable&) = delete;
  CVariableTable& operator=(const CVariableTable&) = delete;

  [[nodiscard]] static std::uint32_t Hash(std::string_view name);

  [[nodiscard]] const Entry* Find(std::string_view name) const;
  // The entry for the name, created absent when it does not exist yet.
  Entry& Bind(std::string_view name);

  // A value of 0 removes the entry, as evaluation does. Inline for the
  // common case, a new value of a present entry.
  void Set(Entry& entry, double value) {
    if (entry.present && !IsZero(value)) {
      entry.value = value;
    } else {
      SetPresence(entry, value);
    }
  }
  // Keeps the entry even for a value of 0, as loading an archive does.
  void Insert(Entry& entry, double value);

  [[nodiscard]] int GetCount() const { return m_nCount; }
  // Removes every entry.
  void RemoveAll();

  [[nodiscard]] const Entry* First() const;
  [[nodiscard]] const Entry* Next(const Entry* entry) const;

 private:
  void AddToIndex(Entry& entry);
  void Place(Entry& entry);
  void SetPresence(Entry& entry, double value);
  void LinkAtFront(Entry& entry);
  void Unlink(Entry& entry);
  [[nodiscard]] const Entry* FirstFrom(std::uint32_t bucket) const;

  // Entries never move and are never removed.
  std::deque<Entry> m_entries;
  // Open addressing with linear probing: a slot is empty or holds an entry;
  // at most half of them are used. Flat, so that it does not spread the
  // entries over memory that listing them walks.
  std::vector<Entry*> m_index;
  std::array<Entry*, kBucketCount> m_buckets{};
  int m_nCount = 0;
};
