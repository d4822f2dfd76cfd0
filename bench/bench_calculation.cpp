// The calculation run as the user waits for it: from the press of "Рассчитать" on the shown input
// window to the two grids and the idle figure painted on the screen, for a Windows-1251
// "data.dat" of N elements with Cyrillic names. The baseline is the core alone on the same file:
// read the lines, convert the times, order, the idle figure. Each pair (core, press) runs back to
// back in one loop, and every press starts from the same window: the grids of the previous press
// are destroyed and the labels and the button are as before a first calculation.
//
// Usage: bench_calculation [--pairs K] [--shot DIR]
// Run it under an X server (xvfb-run); without one it falls back to Qt's offscreen platform.
// Prints one FIGURE line per measured ratio: N = 9999 on the clock, the same in the program's CPU
// time (steadier on a busy machine; the X server's share is left out), and what each further 1000
// elements cost; then the figures at N = 1000 and the memory a press holds.

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/data_file.h"
#include "bench/figures.h"
#include "bench/paint_wait.h"
#include "core/cp1251.h"
#include "core/johnson.h"
#include "core/sysutils.h"
#include "core/textfile.h"
#include "forms/application.h"
#include "forms/grids.h"
#include "forms/gridview.h"
#include "ui/jonson.h"
#include "ui/vvod.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the whole process (Qt's threads included), in ms: unlike the time on the clock it
// does not count the spells in which other programs have the processor.
double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<GridView*> GridsOnForm2() {
  std::vector<GridView*> grids;
  for (QObject* child : Form2->Widget()->children())
    if (auto* grid = qobject_cast<GridView*>(child)) grids.push_back(grid);
  return grids;
}

// The input window as before a first calculation of a finished entry: no grids, the instruction
// lines shown, no figure and no totals line (so the window is back at its own size), "Рассчитать"
// enabled; the data file open as a calculation leaves it.
void RestoreBeforePress() {
  std::vector<TStringGrid*> grids;
  for (TControl* control : Form2->TabOrderList())
    if (auto* grid = dynamic_cast<TStringGrid*>(control)) grids.push_back(grid);
  for (TStringGrid* grid : grids) delete grid;
  Form2->Label7->SetVisible(false);
  Form2->Label1->SetVisible(true);
  Form2->Label2->SetVisible(true);
  Form2->Label4->SetCaption("");
  Form2->LabelTotals->SetCaption("");
  Form2->Label4->SetAccessibleDescription("");
  Form2->BitBtn2->SetEnabled(true);
  DataFile.Bind(kDataFileName);
  DataFile.OpenRead();
  TextBinding::TakeIoResult();
  Settle();
}

struct PressTimes {
  double handlerMs;  // the press to Label4 set
  double drawnMs;    // the press to the grids and Label4 drawn and sent to the window system
  double paintedMs;  // the press to the grids and Label4 on the screen
  double cpuMs;      // the program's CPU time for the same
};

PressTimes Press() {
  const double cpuStart = CpuMs();
  const Clock::time_point start = Clock::now();
  Form2->BitBtn2->Click();
  const double handlerMs = MsSince(start);

  PaintWatch watch;
  for (GridView* grid : GridsOnForm2()) watch.Watch(grid->viewport());
  watch.Watch(Form2->Label4->Widget());
  QElapsedTimer limit;
  limit.start();
  while (!watch.AllPainted()) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (limit.elapsed() > 5000) {
      std::fprintf(stderr, "bench_calculation: the result was not painted within 5 s\n");
      std::exit(1);
    }
  }
  const double drawnMs = MsSince(start);
  RoundTrip();
  const double paintedMs = MsSince(start);
  return {handlerMs, drawnMs, paintedMs, CpuMs() - cpuStart};
}

// Bytes the allocator has handed out and not had back.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The window as the screen shows it after a press: the figure must be there.
void CheckAndKeepScreenshot(int n, const std::string& shotDir) {
  QWidget* window = Form2->Widget();
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
  const QRect label = Form2->Label4->Widget()->geometry();
  int dark = 0;
  for (int y = label.top(); y <= label.bottom() && y < shot.height(); ++y)
    for (int x = label.left(); x <= label.right() && x < shot.width(); ++x)
      if (qGray(shot.pixel(x, y)) < 100) ++dark;
  if (dark == 0) {
    std::fprintf(stderr, "bench_calculation: no figure on the screen after a press (N = %d)\n", n);
    std::exit(1);
  }
  if (!shotDir.empty())
    shot.save(QString::fromStdString(shotDir + "/calculation-" + std::to_string(n) + ".png"));
}

struct Series {
  int n;
  std::filesystem::path dir;
  std::vector<double> core, painted, drawn, handler, ratios, handlerRatios;
  std::vector<double> coreCpu, cpu, cpuRatios;  // the same in CPU time
};

void MeasurePair(Series& s, bool keep) {
  std::filesystem::current_path(s.dir);
  Form1->Edit1->SetText(std::to_string(s.n));
  RestoreBeforePress();
  const double cpuStart = CpuMs();
  const Clock::time_point start = Clock::now();
  const int64_t idle = CoreAlone(kDataFileName, s.n);
  const double coreMs = MsSince(start);
  const double coreCpuMs = CpuMs() - cpuStart;
  RestoreBeforePress();
  const PressTimes press = Press();
  if (Form2->Label4->Caption() != IntToStr(idle) + " ед. времени") {
    std::fprintf(stderr, "bench_calculation: the press showed \"%s\", the core %lld\n",
                 Form2->Label4->Caption().c_str(), static_cast<long long>(idle));
    std::exit(1);
  }
  if (!keep) return;
  s.core.push_back(coreMs);
  s.painted.push_back(press.paintedMs);
  s.handler.push_back(press.handlerMs);
  s.drawn.push_back(press.drawnMs);
  s.ratios.push_back(press.paintedMs / coreMs);
  s.handlerRatios.push_back(press.handlerMs / coreMs);
  s.coreCpu.push_back(coreCpuMs);
  s.cpu.push_back(press.cpuMs);
  s.cpuRatios.push_back(press.cpuMs / coreCpuMs);
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 61;
  std::string shotDir;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--pairs") == 0) pairs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--shot") == 0) shotDir = std::filesystem::absolute(argv[i + 1]);
  }
  if (!getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The same heap every iteration: large blocks are reused rather than mapped afresh. Left to
  // itself the allocator moves its mapping threshold with what the process has freed, so one run
  // pays fresh pages on one side of each pair and the next run on the other; page faults on this
  // kind of machine cost more than the work measured.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);

  char dir[] = "/tmp/johnson-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  const std::filesystem::path root = dir;
  std::filesystem::current_path(root);
  std::vector<Series> series = {{.n = 1000, .dir = root / "n1000"},
                                {.n = 9999, .dir = root / "n9999"}};
  for (Series& s : series) {
    std::filesystem::create_directory(s.dir);
    WriteDataFile(s.dir / kDataFileName, s.n);
  }

  TApplication application(argc, argv);
  Application->Initialize();
  Application->SetTitle("Алг_Джонсона");
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  // The input window shown by "Ввести значения"; its entry file goes to the root folder.
  Form1->Edit1->SetText("1");
  Form1->Show();
  Form2->Show();
  Settle();
  std::printf("platform %s; %d pairs per N, after 5 unmeasured ones\n",
              qPrintable(QGuiApplication::platformName()), pairs);

  for (Series& s : series) {
    for (int i = 0; i < 5; ++i) MeasurePair(s, false);
    CheckAndKeepScreenshot(s.n, shotDir);
  }
  // The sizes alternate pair by pair, so that a slow spell of the machine hits both.
  for (int i = 0; i < pairs; ++i)
    for (Series& s : series) MeasurePair(s, true);

  for (const Series& s : series) {
    std::printf(
        "N = %d, medians: the press to Label4 set %.2f ms (ratio to the core %.2f), to the result "
        "drawn and sent %.2f ms, to the pixels %.2f ms\n",
        s.n, Median(s.handler), Median(s.handlerRatios), Median(s.drawn), Median(s.painted));
  }
  // At N = 1000 the fixed part (two new grids, the repaint) outweighs the file: shown, no target.
  const Series& small = series[0];
  const Series& large = series[1];
  std::printf("N = %d: ours %.2f ms, core alone %.2f ms, ratio %.2f (p10..p90 %.2f..%.2f)\n",
              small.n, Median(small.painted), Median(small.core), Median(small.ratios),
              Quantile(small.ratios, 0.1), Quantile(small.ratios, 0.9));
  PrintFigure("calculation N=" + std::to_string(large.n) + ", press to pixels / core alone",
              Median(large.painted), Median(large.core), large.ratios, 2.0);
  // The same in CPU time, for a machine whose other work blurs the clock.
  PrintFigure("calculation N=" + std::to_string(large.n) + ", CPU time press to pixels / core",
              Median(large.cpu), Median(large.coreCpu), large.cpuRatios, 2.0);
  // Linear in N: what 1000 more elements cost, from the two sizes of the same pass.
  std::vector<double> oursStep, coreStep, stepRatios;
  const double thousands = (large.n - small.n) / 1000.0;
  for (size_t i = 0; i < large.painted.size(); ++i) {
    oursStep.push_back((large.painted[i] - small.painted[i]) / thousands);
    coreStep.push_back((large.core[i] - small.core[i]) / thousands);
    stepRatios.push_back(oursStep.back() / coreStep.back());
  }
  PrintFigure("calculation, each further 1000 elements (N=1000..9999) / core alone",
              Median(oursStep), Median(coreStep), stepRatios, 2.0);

  // What one press holds while its grids live, and what stays once they are gone.
  for (const Series& s : series) {
    std::filesystem::current_path(s.dir);
    Form1->Edit1->SetText(std::to_string(s.n));
    RestoreBeforePress();
    malloc_trim(0);
    const size_t before = HeapInUse();
    Press();
    const size_t during = HeapInUse();
    RestoreBeforePress();
    malloc_trim(0);
    std::printf("N = %d: one press holds %.2f MB (its grids); after they go %+.1f KB remain\n", s.n,
                (static_cast<double>(during) - before) / (1 << 20),
                (static_cast<double>(HeapInUse()) - before) / 1024);
  }

  std::filesystem::current_path("/");
  std::filesystem::remove_all(root);
  return 0;
}
