#pragma once

#include "framework/core/thread_affinity.h"

class QObject;

// The calling thread is the application's, which holds every widget.
[[nodiscard]] bool IsGuiThread();
// The calling thread is the one the object lives on, where its events go.
[[nodiscard]] bool IsObjectThread(const QObject& object);

#define ORVANTIS_ASSERT_GUI_THREAD() ORVANTIS_CHECK_THREAD(IsGuiThread(), "on the GUI thread")
#define ORVANTIS_ASSERT_OBJECT_THREAD(object) ORVANTIS_CHECK_THREAD(IsObjectThread(object), "on the thread of " #object)
