#include "framework/qt/cmd_target.h"

#include <QWidget>

bool CCmdTarget::OnCmdMsg(int /*nID*/) { return false; }

bool CCmdTarget::PreTranslateMessage(QWidget* /*target*/, QKeyEvent& /*event*/) { return false; }

CCmdTarget* AsCmdTarget(QWidget* widget) { return dynamic_cast<CCmdTarget*>(widget); }
