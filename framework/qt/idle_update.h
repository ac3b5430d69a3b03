#pragma once

#include <QObject>
#include <functional>

// Runs a job whenever the thread's event loop is about to wait for input:
// once per wait, however many events came before it. The job itself posts
// nothing unless it changes something, so the loop is not woken again.
class CIdleUpdate : public QObject {
  Q_OBJECT

 public:
  explicit CIdleUpdate(std::function<void()> job, QObject* parent = nullptr);

 private:
  void OnAboutToBlock();

  std::function<void()> m_job;
  bool m_bRunning = false;
};
