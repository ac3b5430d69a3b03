#include "engine/variable_table.h"

std::uint32_t CVariableTable::Hash(std::string_view name) {
  std::uint32_t hash = 0;
  for (const char c : name) {
    hash = hash * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
  }
  return hash;
}

const CVariableTable::Entry* CVariableTable::Find(std::string_view name) const {
  const auto found = m_index.find(name);
  return found != m_index.end() ? found->second : nullptr;
}

CVariableTable::Entry& CVariableTable::Bind(std::string_view name) {
  if (const Entry* found = Find(name)) return const_cast<Entry&>(*found);
  Entry& entry = m_entries.emplace_back();
  try {
    entry.name = name;
    entry.bucket = Hash(name) % kBucketCount;
    m_index.emplace(entry.name, &entry);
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
