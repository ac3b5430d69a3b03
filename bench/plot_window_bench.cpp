// The plot window on its thread, measured offscreen: from the start of
// the plot thread to the first frame on the surface for a 5-line program,
// from a resize to the repainted frame, and an evaluation on the
// calculator's thread while the plot thread samples a slow curve.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/parser.h"
#include "plot_data/program_plot.h"
#include "plot_window/plot_messages.h"
#include "plot_window/plot_surface.h"
#include "plot_window/plot_thread.h"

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

std::shared_ptr<CPlotThreadHandle> Open(std::unique_ptr<CDrawPlot> plot) {
  auto thread = std::make_unique<CPlotThread>();
  thread->m_strTitle = QStringLiteral("Orvantis Plotter");
  thread->m_strProfilePath = QStringLiteral("/dev/null");
  thread->m_context.m_pCurrentDoc = std::make_unique<CPlotDoc>(std::move(plot));
  return CPlotThread::CreateThread(std::move(thread));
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

void BM_FirstFrame(benchmark::State& state) {
  const CProgram program = Parsed(kFiveLines);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto handle = Open(std::make_unique<CProgramPlot>(program, "x", "x", "y", -2, 2, false, 0x00FF00, 1, 0));
    RunUntil([] { return Surface() != nullptr && !Surface()->GetImage().isNull(); });
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    Close(handle);
  }
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ResizeToFrame(benchmark::State& state) {
  const CProgram program = Parsed(kFiveLines);
  auto handle = Open(std::make_unique<CProgramPlot>(program, "x", "x", "y", -2, 2, false, 0x00FF00, 1, 0));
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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
