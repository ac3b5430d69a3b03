/*
 * Checks that a mouse press is kept as a local point until it is taken as a screen point, which
 * also resets it, and that a Space press gives the button's own origin.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/popup_button.h"

namespace {

TEST(PopupButtonTest, RemembersWhereTheMousePressed) {
  CPopupButton button;
  button.resize(24, 24);
  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(7, 9));
  EXPECT_EQ(clicked.count(), 1) << "a press is still an ordinary click";
  EXPECT_EQ(button.m_ptClick, QPoint(7, 9));
  // Taking the point also clears it, so the stored value is checked before this call and the reset
  // after it.
  EXPECT_EQ(button.TakeClickPoint(), button.mapToGlobal(QPoint(7, 9)));
  EXPECT_EQ(button.m_ptClick, QPoint(0, 0));
}

TEST(PopupButtonTest, KeyboardPressLeavesTheOrigin) {
  CPopupButton button;
  button.resize(24, 24);
  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  QTest::keyClick(&button, Qt::Key_Space);
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(button.TakeClickPoint(), button.mapToGlobal(QPoint(0, 0)));
}

}  // namespace
