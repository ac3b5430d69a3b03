#include "engine/variable_table.h"

#include <algorithm>
#include <functional>

std::uint32_t CVariableTable::Hash(std::string_view name) {
  std::uint32_t hash = 0;
  for (const char c : name) {
    hash = hash * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
  }
  return hash;
}

namespace {

std::size_t IndexHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

const CVariableTable::Entry* CVariableTable::Find(std::string_view name) const {
  if (m_index.empty()) return nullptr;
  const std::size_t mask = m_index.size() - 1;
  for (std::size_t slot = IndexHash(name) & mask;; slot = (slot + 1) & mask) {
    const Entry* entry = m_index[slot];
    if (entry == nullptr || entry->name == name) return entry;
  }
}

void CVariableTable::Place(Entry& entry) {
  const std::size_t mask = m_index.size() - 1;
  std::size_t slot = IndexHash(entry.name) & mask;
  while (m_index[slot] != nullptr) slot = (slot + 1) & mask;
  m_index[slot] = &entry;
}

// Called with the entry already among m_entries.
void CVariableTable::AddToIndex(Entry& entry) {
  if (m_entries.size() * 2 > m_index.size()) {
    std::vector<Entry*> larger(std::max<std::size_t>(16, m_index.size() * 2));
    m_index.swap(larger);
    for (Entry& existing : m_entries) {
      if (&existing != &entry) Place(existing);
    }
  }
  Place(entry);
}

CVariableTable::Entry& CVariableTable::Bind(std::string_view name) {
  if (const Entry* found = Find(name)) return const_cast<Entry&>(*found);
  Entry& entry = m_entries.emplace_back();
  try {
    entry.name = name;
    entry.bucket = Hash(name) % kBucketCount;
    AddToIndex(entry);
  } catch (...) {
    m_entries.pop_back();
    throw;
  }
  return entry;
}

void CVariableTable::LinkAtFront(Entry& entry) {
  Entry*& head = m_buckets[entry.bucket];
  entry.previous = nullptr;
  entry.next = head;
  if (head != nullptr) head->previous = &entry;
  head = &entry;
}

void CVariableTable::Unlink(Entry& entry) {
  if (entry.previous != nullptr) {
    entry.previous->next = entry.next;
  } else {
    m_buckets[entry.bucket] = entry.next;
  }
  if (entry.next != nullptr) entry.next->previous = entry.previous;
  entry.next = nullptr;
  entry.previous = nullptr;
}

void CVariableTable::SetPresence(Entry& entry, double value) {
  if (!IsZero(value)) {
    Insert(entry, value);
  } else if (entry.present) {
    Unlink(entry);
    entry.present = false;
    entry.value = 0;
    --m_nCount;
  }
}

void CVariableTable::Insert(Entry& entry, double value) {
  if (!entry.present) {
    LinkAtFront(entry);
    entry.present = true;
    ++m_nCount;
  }
  entry.value = value;
}

void CVariableTable::RemoveAll() {
  for (Entry& entry : m_entries) {
    entry.value = 0;
    entry.present = false;
    entry.next = nullptr;
    entry.previous = nullptr;
  }
  m_buckets.fill(nullptr);
  m_nCount = 0;
}

const CVariableTable::Entry* CVariableTable::FirstFrom(std::uint32_t bucket) const {
  for (; bucket < kBucketCount; ++bucket) {
    if (m_buckets[bucket] != nullptr) return m_buckets[bucket];
  }
  return nullptr;
}

const CVariableTable::Entry* CVariableTable::First() const { return FirstFrom(0); }

const CVariableTable::Entry* CVariableTable::Next(const Entry* entry) const {
  return entry->next != nullptr ? entry->next : FirstFrom(entry->bucket + 1);
}
