// The plot window on its thread, measured offscreen: from the start of
// the plot thread to the first frame on the surface for a 5-line program,
// from a resize to the repainted frame, an evaluation on the calculator's
// thread while the plot thread samples a slow curve, a zoom or pan key to
// the repainted frame with six curves at 1920x1080, each sampled anew at
// the window's own point count, and a plot file of six curves opened to
// its first frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/parser.h"
#include "plot_data/program_plot.h"
#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_messages.h"
#include "plot_window/frame/plot_surface.h"
#include "plot_window/frame/plot_thread.h"
#include "plot_window/frame/surface_events.h"
#include "plot_window/plot_file_io.h"

namespace {

constexpr const char* kFiveLines = "a=x*x\nb=a*x\nc=sin(x)\nd=cos(x)\ny=a-b+c*d\n";

CProgram Parsed(const char* text) {
  CProgram program;
  CParser parser;
  if (!parser.Parse(program, text, RADIX_DEC, false)) std::abort();
  return program;
}

CPlotSurface* Surface() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* surface = qobject_cast<CPlotSurface*>(widget)) return surface;
  }
  return nullptr;
}

template <typename Done>
void RunUntil(Done done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A curve whose every point takes a while, as a long program does.
class CSlowPlot : public CDrawPlot {
 public:
  CSlowPlot() : CDrawPlot(-1, 1, false, 0x00FF00, 1, 0) {}
  [[nodiscard]] CXYPoint GetPoint(double t) override {
    volatile double sum = 0;
    for (int i = 0; i < 200000; ++i) sum = sum + t * i;
    return {t, sum * 0};
  }
  [[nodiscard]] int GetRunBinding() const override { return RB_ABSCISSA; }
};

std::shared_ptr<CPlotThreadHandle> Open(std::unique_ptr<CPlotDoc> doc, std::optional<CXYRect> range = std::nullopt) {
  auto thread = std::make_unique<CPlotThread>();
  thread->m_strTitle = QStringLiteral("Orvantis Plotter");
  thread->m_strProfilePath = QStringLiteral("/dev/null");
  thread->m_context.m_pCurrentDoc = std::move(doc);
  thread->m_context.m_rcInitialRange = range;
  return CPlotThread::CreateThread(std::move(thread));
}

std::shared_ptr<CPlotThreadHandle> Open(std::unique_ptr<CDrawPlot> plot) {
  return Open(std::make_unique<CPlotDoc>(std::move(plot)));
}

void Close(const std::shared_ptr<CPlotThreadHandle>& handle) {
  handle->SendMessage(WM_CLOSE);
  handle->WaitUntil([&handle] { return handle->IsFinished(); });
  handle->Join();
  RunUntil([] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return Surface() == nullptr;
  });
}

// y against x from -2 to 2, in green.
CCurveSettings GreenLine() {
  return {.m_strRunParam = "x",
          .m_strAbscissa = "x",
          .m_strOrdinate = "y",
          .m_dLower = -2,
          .m_dUpper = 2,
          .m_crColor = 0x00FF00};
}

void BM_FirstFrame(benchmark::State& state) {
  const CProgram program = Parsed(kFiveLines);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto handle = Open(std::make_unique<CProgramPlot>(program, GreenLine()));
    RunUntil([] { return Surface() != nullptr && !Surface()->GetImage().isNull(); });
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    Close(handle);
  }
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ResizeToFrame(benchmark::State& state) {
  const CProgram program = Parsed(kFiveLines);
  auto handle = Open(std::make_unique<CProgramPlot>(program, GreenLine()));
  RunUntil([] { return Surface() != nullptr && !Surface()->GetImage().isNull(); });
  int step = 0;
  for (auto _ : state) {
    const QSize size(800 + step % 2, 600 + step % 2);
    ++step;
    const auto start = std::chrono::steady_clock::now();
    Surface()->resize(size);
    RunUntil([size] { return Surface()->GetImage().deviceIndependentSize().toSize() == size; });
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  Close(handle);
}
BENCHMARK(BM_ResizeToFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EqualsWhileSampling(benchmark::State& state) {
  auto handle = Open(std::make_unique<CSlowPlot>());
  RunUntil([] { return Surface() != nullptr && Surface()->isVisible(); });
  CProgram program = Parsed("1+2*3");
  for (auto _ : state) {
    benchmark::DoNotOptimize(program.Run());
    QCoreApplication::processEvents();
  }
  Close(handle);
}
BENCHMARK(BM_EqualsWhileSampling)->Unit(benchmark::kMicrosecond);

constexpr QSize kFullHd{1920, 1080};
constexpr const char* kSixPrograms[] = {"y=x*x",      "y=sin(3*x)", "y=x*x*x-x", "y=cos(x)*exp(-x*x)",
                                        "y=sin(1/x)", kFiveLines};
constexpr COLORREF kSixColors[] = {0x00FF00, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0xFF0000, 0x0000FF};

std::unique_ptr<CPlotDoc> SixCurves() {
  auto doc = std::make_unique<CPlotDoc>();
  for (std::size_t i = 0; i < std::size(kSixPrograms); ++i) {
    std::unique_ptr<CDrawPlot> plot =
        std::make_unique<CProgramPlot>(Parsed(kSixPrograms[i]), CCurveSettings{.m_strRunParam = "x",
                                                                               .m_strAbscissa = "x",
                                                                               .m_strOrdinate = "y",
                                                                               .m_dLower = -3,
                                                                               .m_dUpper = 3,
                                                                               .m_crColor = kSixColors[i]});
    doc->AddPlot(plot);
  }
  return doc;
}

bool HasFrame() { return Surface() != nullptr && !Surface()->GetImage().isNull(); }

// Zooms in and out by turns, and pans right and left by turns: every step
// resamples the six curves for the new range and repaints.
void BM_ZoomPanStepToFrame(benchmark::State& state) {
  auto handle = Open(SixCurves());
  RunUntil(HasFrame);
  Surface()->resize(kFullHd);
  RunUntil([] { return Surface()->GetImage().deviceIndependentSize().toSize() == kFullHd; });
  constexpr int kKeys[] = {Qt::Key_Plus, Qt::Key_Right, Qt::Key_Minus, Qt::Key_Left};
  std::size_t step = 0;
  for (auto _ : state) {
    const qint64 shown = Surface()->GetImage().cacheKey();
    const auto start = std::chrono::steady_clock::now();
    handle->m_frame.Post(MakeEvent(CKeyNote{kKeys[step++ % std::size(kKeys)], Qt::NoModifier}));
    RunUntil([shown] { return Surface()->GetImage().cacheKey() != shown; });
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  Close(handle);
}
BENCHMARK(BM_ZoomPanStepToFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenPlotFileToFirstFrame(benchmark::State& state) {
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("six.orvplot"));
  QString message;
  if (!WritePlotFile(path, *SixCurves(), CXYRect{-2, -1.5, 2, 1.5}, message)) std::abort();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::optional<CPlotFile> file = ReadPlotFile(path, message);
    if (!file) std::abort();
    auto doc = std::make_unique<CPlotDoc>();
    for (std::unique_ptr<CDrawPlot>& plot : file->plots) doc->AddPlot(plot);
    auto handle = Open(std::move(doc), file->range);
    RunUntil(HasFrame);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    Close(handle);
  }
}
BENCHMARK(BM_OpenPlotFileToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
