#include "framework/qt/idle_update.h"

#include <QAbstractEventDispatcher>
#include <QThread>

CIdleUpdate::CIdleUpdate(std::function<void()> job, QObject* parent) : QObject(parent), m_job(std::move(job)) {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread())) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CIdleUpdate::OnAboutToBlock);
  }
}

void CIdleUpdate::OnAboutToBlock() {
  // A nested loop started by the job must not run it again inside itself.
  if (m_bRunning) return;
  m_bRunning = true;
  m_job();
  m_bRunning = false;
}
