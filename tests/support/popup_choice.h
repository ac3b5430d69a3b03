#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include "calc_window/orvantis_dlg.h"
#include "controls/popup_list_box.h"

// Lets posted reports and deferred deletions happen.
inline void Pump() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Presses the popup button as the keyboard does and returns its list.
inline CPopupListBox* OpenList(COrvantisDlg& dlg, int nOpenerId) {
  dlg.OnCmdMsg(nOpenerId);
  return dlg.GetPopup().GetListBox();
}

inline QStringList ItemsOf(const CPopupListBox& list) {
  QStringList items;
  for (int row = 0; row < list.count(); ++row) items << list.item(row)->text();
  return items;
}

// Opens the popup, selects the item and presses Enter; the choice is carried out.
inline void Choose(COrvantisDlg& dlg, int nOpenerId, const QString& item) {
  CPopupListBox* list = OpenList(dlg, nOpenerId);
  ASSERT_NE(list, nullptr);
  const QList<QListWidgetItem*> found = list->findItems(item, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << item.toStdString() << " in " << ItemsOf(*list).join(u',').toStdString();
  list->setCurrentItem(found.front());
  QTest::keyClick(list, Qt::Key_Return);
  Pump();
}
