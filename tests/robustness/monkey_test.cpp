#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "calc_window/plot_commands.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_builder.h"
#include "plot_settings/plot_settings_dlg.h"
#include "plot_window/frame/plot_thread_handle.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"

// A seeded monkey: random key presses and clicks over every window the
// calculator shows (the main dialog, popups and menus, the Plotter Settings
// dialog, the plot window, its preview and print dialogs, help), from the
// event loops those windows run. It answers every modal window after a few
// events of its own, plots now and then, and restarts the calculator when a
// click closed it.
//   ORVANTIS_MONKEY_SEED    the seed (default 1; "random" picks one), printed
//   ORVANTIS_MONKEY_EVENTS  how many events (default 3000)
//   ORVANTIS_MONKEY_HANG    seconds without an event that end the run as a hang (default 120)
//   ORVANTIS_MONKEY_MAX_GAP seconds: the run fails if two events were ever further apart (default: no limit)
//   ORVANTIS_MONKEY_LOG     1: prints every key, click and the trace after every event, to find where two runs part
//   ORVANTIS_MONKEY_SETTLE  1: waits before each event until the plot thread has answered, so that runs
//                           of a seed stay alike far longer (races with the plot thread are then left out)
namespace {

using Clock = std::chrono::steady_clock;

unsigned long long EnvNumber(const char* name, unsigned long long fallback) {
  bool ok = false;
  const unsigned long long value = qEnvironmentVariable(name).toULongLong(&ok);
  return ok ? value : fallback;
}

long long ResidentKiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) / 1024 : 0;
}

// Ends the process when no event was handled for the limit: a hang fails the run.
class CStallWatch {
 public:
  CStallWatch(unsigned long long seed, std::chrono::seconds limit)
      : m_thread([this, seed, limit] {
          while (!m_bStop.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const auto quiet = Clock::now() - Clock::time_point(Clock::duration(m_lastBeat.load()));
            if (quiet > limit) {
              std::fprintf(stderr, "HANG: no monkey event for %lld s after event %lld (ORVANTIS_MONKEY_SEED=%llu)\n",
                           static_cast<long long>(limit.count()), m_nEvent.load(), seed);
              std::fflush(stderr);
              // An abort leaves every thread's stack to a debugger or a core file.
              std::abort();
            }
          }
        }) {}
  CStallWatch(const CStallWatch&) = delete;
  CStallWatch& operator=(const CStallWatch&) = delete;
  ~CStallWatch() {
    m_bStop = true;
    m_thread.join();
  }
  void Beat(long long nEvent) {
    m_nEvent = nEvent;
    m_lastBeat = Clock::now().time_since_epoch().count();
  }

 private:
  std::atomic<bool> m_bStop{false};
  std::atomic<long long> m_nEvent{0};
  std::atomic<Clock::rep> m_lastBeat{Clock::now().time_since_epoch().count()};
  std::thread m_thread;
};

const std::array<Qt::Key, 22> kSpecialKeys{Qt::Key_Return,  Qt::Key_Enter,     Qt::Key_Escape,   Qt::Key_Tab,
                                           Qt::Key_Backtab, Qt::Key_Backspace, Qt::Key_Delete,   Qt::Key_Left,
                                           Qt::Key_Right,   Qt::Key_Up,        Qt::Key_Down,     Qt::Key_Home,
                                           Qt::Key_End,     Qt::Key_PageUp,    Qt::Key_PageDown, Qt::Key_F1,
                                           Qt::Key_F4,      Qt::Key_Space,     Qt::Key_Insert,   Qt::Key_Menu,
                                           Qt::Key_F10,     Qt::Key_Print};

const char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-*/%^!()=<>?:;,. \"'";

const std::array<const char*, 14> kTokens{"sin(",   "pi()", "x=t",    "y=t*t",   "1e308*1e308", "0/0",      "sqrt(-1)",
                                          "rand()", "99!",  "((((((", "a=b=c=1", "\n",          "; note\n", "1.5e-300"};

// Programs worth plotting, and some that fail.
const std::array<const char*, 6> kPrograms{"x=t\ny=sin(t)", "x=cos(t)\ny=sin(t)", "x=t\ny=1/t", "x=t\ny=t^t",
                                           "x=t\ny=",       "x=0/0\ny=t"};

// Asks the plot window nothing; its answer says that all before it was handled.
constexpr unsigned kNoMessage = 0;

class Monkey : public CalcFixture {
 protected:
  void SetUp() override {
    CalcFixture::SetUp();
    m_nSeed = qEnvironmentVariable("ORVANTIS_MONKEY_SEED") == QStringLiteral("random")
                  ? std::random_device{}()
                  : EnvNumber("ORVANTIS_MONKEY_SEED", 1);
    m_nEvents = static_cast<long long>(EnvNumber("ORVANTIS_MONKEY_EVENTS", 3000));
    m_bLog = EnvNumber("ORVANTIS_MONKEY_LOG", 0) != 0;
    m_bSettle = EnvNumber("ORVANTIS_MONKEY_SETTLE", 0) != 0;
    m_random.seed(m_nSeed);
    std::printf("monkey: ORVANTIS_MONKEY_SEED=%llu ORVANTIS_MONKEY_EVENTS=%lld\n", m_nSeed, m_nEvents);
    std::fflush(stdout);
    Start();
  }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
  std::size_t Index(std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(m_random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }

  // The window the monkey acts on: an open popup or modal window, else the
  // active one, now and then another shown one, which is activated first,
  // as a window manager does on a click (null for that step).
  QWidget* Target() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->windowHandle() != nullptr && !Chance(0.05)) return active;
    std::vector<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // Tool tips come and go with the clock, and take no clicks.
      if (widget->isVisible() && widget->windowHandle() != nullptr && qobject_cast<QMenu*>(widget) == nullptr &&
          widget->windowType() != Qt::ToolTip) {
        shown.push_back(widget);
      }
    }
    if (shown.empty()) return nullptr;
    // Qt lists top-level widgets in the order of their addresses: an order
    // of their own keeps a seed's choices.
    std::ranges::stable_sort(shown, [](const QWidget* a, const QWidget* b) {
      return std::pair(QString::fromLatin1(a->metaObject()->className()), a->windowTitle()) <
             std::pair(QString::fromLatin1(b->metaObject()->className()), b->windowTitle());
    });
    QWidget* chosen = shown[Index(shown.size())];
    if (chosen == active) return chosen;
    chosen->activateWindow();
    return nullptr;
  }

  Qt::KeyboardModifiers Modifiers() {
    const int roll = Uniform(0, 99);
    if (roll < 70) return Qt::NoModifier;
    if (roll < 85) return Qt::ShiftModifier;
    if (roll < 95) return Qt::ControlModifier;
    return Qt::AltModifier;
  }

  // A point in the window: mostly inside one of its shown controls.
  QPoint PointIn(QWidget& window) {
    const auto children = window.findChildren<QWidget*>();
    std::vector<QWidget*> shown;
    for (QWidget* child : children) {
      if (child->isVisible() && !child->isWindow()) shown.push_back(child);
    }
    if (!shown.empty() && Chance(0.8)) {
      QWidget* child = shown[Index(shown.size())];
      const QPoint local(Uniform(0, std::max(child->width() - 1, 0)), Uniform(0, std::max(child->height() - 1, 0)));
      return child->mapTo(&window, local);
    }
    return {Uniform(0, std::max(window.width() - 1, 0)), Uniform(0, std::max(window.height() - 1, 0))};
  }

  // A mouse event as the window system gives it, without running the event
  // loop afterwards (only a window's own loop, a modal one, runs steps).
  void SendMouse(QWindow& window, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPoint at) {
    if (m_bLog)
      std::printf("monkey: mouse %d, button %#x at %d,%d\n", static_cast<int>(type), static_cast<unsigned>(button),
                  at.x(), at.y());
    if (type == QEvent::MouseButtonPress) m_buttons |= button;
    if (type == QEvent::MouseButtonRelease) m_buttons &= ~Qt::MouseButtons(button);
    m_nTimestamp += 1;
    qt_handleMouseEvent(&window, at, window.mapToGlobal(QPointF(at)), m_buttons, button, type, modifiers, m_nTimestamp);
  }

  // Press and release, or two of them for a double click; a window the
  // press closed gets no release.
  void SendClick(QWindow& window, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at, int count = 1) {
    const QPointer<QWindow> alive(&window);
    for (int i = 0; i < count && alive; ++i) {
      SendMouse(window, QEvent::MouseButtonPress, button, modifiers, at);
      if (alive) SendMouse(window, QEvent::MouseButtonRelease, button, modifiers, at);
    }
    m_buttons = Qt::NoButton;
    // Far apart from the next click: no double click by chance.
    m_nTimestamp += 10000;
  }

  void Click(QWidget& control) {
    QWidget& window = *control.window();
    if (window.windowHandle() == nullptr) return;
    SendClick(*window.windowHandle(), Qt::LeftButton, Qt::NoModifier, control.mapTo(&window, control.rect().center()));
  }

  // A key as the window system gives it: press and release, with its text.
  void SendKey(QWindow& window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (m_bLog) std::printf("monkey: key %#x, modifiers %#x\n", key, static_cast<unsigned>(modifiers.toInt()));
    const QPointer<QWindow> alive(&window);
    qt_handleKeyEvent(&window, QEvent::KeyPress, key, modifiers, text);
    if (alive) qt_handleKeyEvent(&window, QEvent::KeyRelease, key, modifiers, text);
  }

  void SendChar(QWindow& window, char c, Qt::KeyboardModifiers modifiers) {
    if (c == '\n') {
      SendKey(window, Qt::Key_Return, modifiers, QStringLiteral("\r"));
    } else {
      // Qt's key codes for Latin-1 characters are their upper-case codes.
      SendKey(window, static_cast<int>(QChar::toUpper(static_cast<char16_t>(c))), modifiers, QString(QLatin1Char(c)));
    }
  }

  void PressKey(QWindow& window) {
    if (Chance(0.3)) {
      SendKey(window, kSpecialKeys[Index(kSpecialKeys.size())], Modifiers(), QString());
    } else {
      SendChar(window, kChars[Index(sizeof(kChars) - 1)], Modifiers());
    }
  }

  void MouseAction(QWidget& target) {
    QWindow& window = *target.windowHandle();
    const QPointer<QWindow> alive(&window);
    const QPoint at = PointIn(target);
    const int roll = Uniform(0, 99);
    if (roll < 75) {
      SendClick(window, Qt::LeftButton, Chance(0.1) ? Qt::ShiftModifier : Qt::NoModifier, at);
    } else if (roll < 85) {
      SendClick(window, Qt::RightButton, Qt::NoModifier, at);
    } else if (roll < 93) {
      SendClick(window, Qt::LeftButton, Qt::NoModifier, at, 2);
    } else {
      const QPoint to = PointIn(target);
      SendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, at);
      if (alive) SendMouse(window, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, (at + to) / 2);
      if (alive) SendMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, to);
      m_buttons = Qt::NoButton;
      m_nTimestamp += 10000;
    }
  }

  // Opens the program area when closed, writes a program there, presses G.
  void Plot() {
    auto* program = qobject_cast<QPlainTextEdit*>(m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT));
    if (program == nullptr) return;
    if (!program->isVisible()) Click(*m_pDlg->GetDlgItem(IDC_PROGRAM));
    if (!program->isVisible()) return;
    program->setPlainText(QString::fromLatin1(kPrograms[Index(kPrograms.size())]));
    ++m_nPlots;
    Click(*m_pDlg->GetDlgItem(IDC_GRAPH));
  }

  void PlotMenuChoice() {
    CPlotCommands* commands = m_pDlg->GetPlotCommands();
    if (commands == nullptr || !commands->HasPlotWindow()) return;
    commands->OnMenuCommand(kPlotMenuItems[Index(kPlotMenuItems.size())].m_id);
  }

  // The modal window on top gets a few events, then an answer: the Plotter
  // Settings dialog and the print dialog are often accepted (the print goes
  // to a PDF file), anything else is rejected.
  bool AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != m_pModal.data()) {
      m_pModal = modal;
      m_nModalEvents = Uniform(0, 12);
    }
    if (modal == nullptr || m_nModalEvents-- > 0) return false;
    ++m_nModalsAnswered;
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (auto* settings = qobject_cast<CPlotSettingsDlg*>(modal); settings != nullptr && Chance(0.7)) {
      if (auto* ok = qobject_cast<QAbstractButton*>(FindDlgItem(*settings, IDOK))) ok->click();
    } else if (auto* print = qobject_cast<QPrintDialog*>(modal); print != nullptr && Chance(0.5)) {
      print->printer()->setOutputFormat(QPrinter::PdfFormat);
      print->printer()->setOutputFileName(m_dir.filePath(QStringLiteral("monkey.pdf")));
      ++m_nPrints;
      print->done(QDialog::Accepted);
    } else if (dialog != nullptr) {
      dialog->reject();
    } else {
      modal->close();
    }
    return true;
  }

  void Act() {
    if (m_pDlg.isNull()) {
      ++m_nRestarts;
      m_pApp.reset();
      Start();
      return;
    }
    if (AnswerModal()) return;
    const int roll = Uniform(0, 999);
    // The scripted actions go through the calculator's own window, which a
    // modal window or a popup keeps from a person's hands.
    const bool free = QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr;
    if (roll < 8 && free) {
      Plot();
      return;
    }
    if (roll < 16 && free) {
      PlotMenuChoice();
      return;
    }
    QWidget* target = Target();
    if (target == nullptr || target->windowHandle() == nullptr) return;
    if (roll < 60) {
      const QPointer<QWindow> window(target->windowHandle());
      for (const char* c = kTokens[Index(kTokens.size())]; *c != '\0' && window; ++c) SendChar(*window, *c, {});
    } else if (roll < 550) {
      PressKey(*target->windowHandle());
    } else {
      MouseAction(*target);
    }
  }

  // Before each event the plot thread has handled what it was asked and its
  // answers, and the window system's own events, have arrived: the run then
  // follows the seed, not the plot thread's pace. Steps that come due while
  // this waits only wait on; a modal window opened meanwhile runs as usual.
  void Settle() {
    CPlotCommands* commands = m_pDlg.isNull() ? nullptr : m_pDlg->GetPlotCommands();
    const std::shared_ptr<CPlotThreadHandle> handle = commands == nullptr ? nullptr : commands->GetPlotHandle();
    const int outerLevel = std::exchange(m_nSettleLevel, QThread::currentThread()->loopLevel());
    const bool outerWaiting = m_bSettleWaiting;
    // Each round trip also carries what the last one's deliveries asked for.
    for (int round = 0; handle && round < 3; ++round) {
      m_bSettleWaiting = true;
      const bool answered = handle->SendMessage(kNoMessage);
      m_bSettleWaiting = false;
      if (!answered) break;
      QCoreApplication::sendPostedEvents();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_nSettleLevel = outerLevel;
    m_bSettleWaiting = outerWaiting;
  }

  // A step that came due in Settle's own loop or its wait for the plot thread.
  [[nodiscard]] bool InSettle() const {
    const int level = QThread::currentThread()->loopLevel();
    return m_nSettleLevel >= 0 && (level == m_nSettleLevel || (m_bSettleWaiting && level == m_nSettleLevel + 1));
  }

  // The run so far as one number: the place in the random sequence and the
  // active window after each event. Two runs of a seed that print the same
  // trace took the same steps.
  void Trace() {
    constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
    std::mt19937_64 position = m_random;
    m_nTrace = (m_nTrace ^ position()) * kFnvPrime;
    const QWidget* active = QApplication::activeWindow();
    const std::string_view name(active == nullptr ? "none" : active->metaObject()->className());
    for (const char c : name) m_nTrace = (m_nTrace ^ static_cast<unsigned char>(c)) * kFnvPrime;
    if (m_bLog)
      std::printf("monkey: event %lld, %.*s, trace %016llx\n", m_nDone, static_cast<int>(name.size()), name.data(),
                  static_cast<unsigned long long>(m_nTrace));
  }

  // Whether the innermost event loop takes a person's input: the run's own,
  // a modal dialog's that runs its own loop, or a menu's. A loop that waits
  // for the plot thread leaves input out, and no event is sent from it.
  static bool InInputLoop() {
    int loops = 1;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible()) continue;
      // A file dialog runs its own loop whatever its modality.
      if ((qobject_cast<QDialog*>(widget) != nullptr && widget->windowModality() == Qt::ApplicationModal) ||
          qobject_cast<QFileDialog*>(widget) != nullptr || qobject_cast<QMenu*>(widget) != nullptr) {
        ++loops;
      }
    }
    return QThread::currentThread()->loopLevel() <= loops;
  }

  // Closes the popup or the modal window on top, as the end of the run does.
  static void CloseTopWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
    }
  }

  // One event, from whatever event loop runs now; the next one is already
  // queued, so that a modal window's own loop carries the run on.
  void Step() {
    if (m_nDone >= m_nEvents) {
      Finish();
      return;
    }
    if (InSettle()) {
      QTimer::singleShot(0, [this] { Step(); });
      return;
    }
    if (!InInputLoop()) {
      // A loop this count does not know (a menu of a dialog's own, say) ends
      // when its window closes; a wait that never ends shows as a hang.
      if (m_nSkipping++ == 5000) {
        m_nSkipping = 0;
        CloseTopWindow();
      }
      QTimer::singleShot(1, [this] { Step(); });
      return;
    }
    m_nSkipping = 0;
    QTimer::singleShot(0, [this] { Step(); });
    const Clock::time_point now = Clock::now();
    if (m_nDone > 0 && now - m_lastStep > m_longestStall) {
      m_longestStall = now - m_lastStep;
      m_nStallEvent = m_nDone;
    }
    m_lastStep = now;
    m_pWatch->Beat(m_nDone);
    if (m_nDone == m_nWarmUp) m_nWarmRss = ResidentKiB();
    if (m_nDone % 10000 == 0 && m_nDone > 0) {
      std::printf("monkey: %lld events, %lld KiB resident, trace %016llx\n", m_nDone, ResidentKiB(),
                  static_cast<unsigned long long>(m_nTrace));
      std::fflush(stdout);
    }
    ++m_nDone;
    ++m_nDepth;
    m_nDeepest = std::max(m_nDeepest, m_nDepth);
    // Deep in nested loops only answering goes on, so that they unwind.
    if (m_bSettle && m_nDepth <= kMaxDepth) Settle();
    if (m_nDepth > kMaxDepth) {
      m_nModalEvents = 0;
      AnswerModal();
    } else {
      Act();
    }
    Trace();
    --m_nDepth;
    m_lastStep = Clock::now();
  }

  // After the last event: answers every window still open, and each one
  // that opens later (a print dialog the plot thread asks for), until the
  // run's loop has ended. No event is sent any more, so a loop that never
  // ends shows as a hang.
  void Finish() {
    if (!m_bFinished) {
      m_bFinished = true;
      QTimer::singleShot(0, &m_loop, &QEventLoop::quit);
    }
    if (m_bLoopEnded) return;
    QTimer::singleShot(10, [this] { Finish(); });
    if (InInputLoop()) CloseTopWindow();
  }

  unsigned long long m_nSeed = 0;
  long long m_nEvents = 0;
  long long m_nDone = 0;
  long long m_nWarmUp = 0;
  long long m_nWarmRss = 0;
  std::mt19937_64 m_random;
  std::uint64_t m_nTrace = 0xcbf29ce484222325ULL;
  bool m_bLog = false;
  bool m_bSettle = false;
  int m_nSettleLevel = -1;
  bool m_bSettleWaiting = false;
  std::unique_ptr<CStallWatch> m_pWatch;
  QEventLoop m_loop;
  bool m_bFinished = false;
  bool m_bLoopEnded = false;
  Clock::time_point m_lastStep;
  Clock::duration m_longestStall{};
  long long m_nStallEvent = 0;
  static constexpr int kMaxDepth = 8;
  int m_nDepth = 0;
  int m_nSkipping = 0;
  int m_nDeepest = 0;
  Qt::MouseButtons m_buttons;
  int m_nTimestamp = 0;
  QPointer<QWidget> m_pModal;
  int m_nModalEvents = 0;
  int m_nModalsAnswered = 0;
  int m_nPlots = 0;
  int m_nPrints = 0;
  int m_nRestarts = 0;
};

TEST_F(Monkey, RandomKeysAndClicksLeaveTheCalculatorWorking) {
  ASSERT_NE(m_pDlg, nullptr);
  m_pWatch = std::make_unique<CStallWatch>(m_nSeed, std::chrono::seconds(EnvNumber("ORVANTIS_MONKEY_HANG", 120)));
  m_nWarmUp = std::min<long long>(1000, m_nEvents / 10);
  const long long startRss = ResidentKiB();
  QTimer::singleShot(0, [this] { Step(); });
  m_loop.exec();
  m_bLoopEnded = true;
  const long long endRss = ResidentKiB();
  m_pWatch.reset();
  std::printf(
      "monkey: seed %llu, %lld events, %d plots, %d prints to PDF, %d modal windows answered, %d restarts\n"
      "monkey: longest time between two events %.3f s (before event %lld), event loops nested %d deep\n"
      "monkey: resident memory %lld KiB at start, %lld KiB after %lld events of warm-up, %lld KiB at the end "
      "(%+lld KiB after warm-up)\n"
      "monkey: trace %016llx\n",
      m_nSeed, m_nDone, m_nPlots, m_nPrints, m_nModalsAnswered, m_nRestarts,
      std::chrono::duration<double>(m_longestStall).count(), m_nStallEvent, m_nDeepest, startRss, m_nWarmRss, m_nWarmUp,
      endRss, endRss - m_nWarmRss, static_cast<unsigned long long>(m_nTrace));
  std::fflush(stdout);
  EXPECT_EQ(m_nDone, m_nEvents);
  if (const unsigned long long maxGap = EnvNumber("ORVANTIS_MONKEY_MAX_GAP", 0); maxGap > 0) {
    EXPECT_LT(m_longestStall, std::chrono::seconds(maxGap))
        << "event " << m_nStallEvent << ", ORVANTIS_MONKEY_SEED=" << m_nSeed;
  }

  // The calculator still calculates, whatever base the monkey left it in.
  if (m_pDlg.isNull()) {
    m_pApp.reset();
    Start();
  }
  ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
  // A person first closes a popup left open and leaves help mode with Escape.
  while (QWidget* popup = QApplication::activePopupWidget()) {
    std::printf("monkey: the run ended with a popup open (%s)\n", popup->metaObject()->className());
    popup->close();
  }
  if (m_pDlg->IsHelpMode()) {
    std::printf("monkey: the run ended in help mode\n");
    QTest::keyClick(m_pDlg, Qt::Key_Escape);
  }
  ASSERT_FALSE(m_pDlg->IsHelpMode()) << "ORVANTIS_MONKEY_SEED=" << m_nSeed;
  if (auto* program = qobject_cast<QPlainTextEdit*>(m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT))) program->clear();
  Evaluate(QStringLiteral("1"));
  const QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(Result()->text(), QStringLiteral("1")) << "ORVANTIS_MONKEY_SEED=" << m_nSeed << ", focus on "
                                                   << (focus == nullptr ? "nothing" : focus->metaObject()->className())
                                                   << ", input \"" << Input()->text().toStdString() << "\"";
  // Closed as a person closes it: the plot window first, then the calculator.
  Close();
  EXPECT_TRUE(m_pDlg.isNull());
}

}  // namespace
