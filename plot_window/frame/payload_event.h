#pragma once

#include <QEvent>
#include <memory>
#include <utility>

// A posted event that carries one value; each value type has its own event
// type, registered on first use.
template <typename T>
class CPayloadEvent : public QEvent {
 public:
  explicit CPayloadEvent(T value) : QEvent(TypeOf()), m_value(std::move(value)) {}

  [[nodiscard]] static QEvent::Type TypeOf() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  T m_value;
};

template <typename T>
[[nodiscard]] std::unique_ptr<QEvent> MakeEvent(T value) {
  return std::make_unique<CPayloadEvent<T>>(std::move(value));
}

// The value of an event of that type, or null.
template <typename T>
[[nodiscard]] T* PayloadOf(QEvent* event) {
  return event->type() == CPayloadEvent<T>::TypeOf() ? &static_cast<CPayloadEvent<T>*>(event)->m_value : nullptr;
}
