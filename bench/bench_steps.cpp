// The window «Решение по шагам» as the user waits for it: from the call that opens it for a
// calculation's elements to the report and the Gantt chart painted on the screen, at N = 9999
// (a report of about 4 MB) and N = 12.
//
//   bench_steps [--runs K] [--shot DIR]
//
// Two kinds of opening:
// - the first in a process, which also creates the window and loads Qt SVG: each a fresh process
//   of this program (`--first N`), which prints its one figure;
// - an opening again, in one process, every repetition from the same state: the window created,
//   closed, showing a table of one element.
// Then the report view's resize (the 4 MB text wrapped anew) to its pixels. Run it under an X
// server (xvfb-run); without one it falls back to Qt's offscreen platform. With --shot the window
// is saved as DIR/steps-12.png, steps-12-own-order.png (a sequence typed),
// steps-12-negative-time.png and steps-9999.png.

#include <malloc.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/paint_wait.h"
#include "forms/application.h"
#include "trace/elements.h"
#include "ui/jonson.h"
#include "ui/solutionsteps.h"
#include "ui/stepsform.h"
#include "ui/vvod.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTargetMs = 200;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// n elements as bench/data_file.h writes them: Cyrillic names, times 1..99.
ElementTable Elements(int n) {
  static const char* const kParts[] = {"Деталь", "Вал",    "Шестерня", "Корпус",
                                       "Втулка", "Фланец", "Крышка",   "Шпиндель"};
  std::mt19937 random(7);
  std::uniform_int_distribution<int> time(1, 99);
  ElementTable table;
  for (int i = 1; i <= n; ++i) {
    table.Names.push_back(std::string(kParts[i % std::size(kParts)]) + " №" + std::to_string(i));
    table.TimeA.push_back(time(random));
    table.TimeB.push_back(time(random));
  }
  return table;
}

// Runs action, then waits for the report view and the chart to be painted and on the screen.
template <class Action>
double ToPixels(Action action) {
  const Clock::time_point start = Clock::now();
  action();
  PaintWatch watch;
  auto* memo = static_cast<QAbstractScrollArea*>(StepsForm->ReportMemo->Widget());
  watch.Watch(memo->viewport());
  if (!StepsForm->ChartImage->Empty()) watch.Watch(StepsForm->ChartImage->Widget());
  QElapsedTimer limit;
  limit.start();
  while (!watch.AllPainted()) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (limit.elapsed() > 10000) {
      std::fprintf(stderr, "bench_steps: the window was not painted within 10 s\n");
      std::exit(1);
    }
  }
  RoundTrip();
  return MsSince(start);
}

// Works through the event loop until the report view holds the whole report.
double ToWholeReport(Clock::time_point start) {
  auto* view = static_cast<QPlainTextEdit*>(StepsForm->ReportMemo->Widget());
  const qsizetype length = QString::fromStdString(StepsForm->ReportMemo->Text()).size();
  while (view->document()->characterCount() < length + 1) QApplication::processEvents();
  return MsSince(start);
}

void StartProgram(int& argc, char** argv) {
  new TApplication(argc, argv);  // lives until exit, as the program's does
  Application->Initialize();
  Application->SetTitle("Алг_Джонсона");
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  Form1->Show();
  Settle();
}

// A process of its own: the first opening, printed in ms.
int FirstOpening(int& argc, char** argv, int n) {
  const ElementTable elements = Elements(n);
  StartProgram(argc, argv);
  std::printf("%.3f\n", ToPixels([&] { ShowSolutionSteps(elements); }));
  return 0;
}

std::vector<double> FirstOpenings(const char* self, int n, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const std::string command = std::string("'") + self + "' --first " + std::to_string(n);
    FILE* child = popen(command.c_str(), "r");
    double ms = -1;
    if (!child || std::fscanf(child, "%lf", &ms) != 1 || pclose(child) != 0 || ms < 0) {
      std::fprintf(stderr, "bench_steps: the first opening failed\n");
      std::exit(1);
    }
    times.push_back(ms);
  }
  return times;
}

void Figure(const std::string& what, const std::vector<double>& times) {
  const double ms = Median(times);
  std::printf(
      "FIGURE %s | ours %.2f ms (p10..p90 %.2f..%.2f) | baseline - | ratio - | target <= %.0f ms "
      "| %s\n",
      what.c_str(), ms, Quantile(times, 0.1), Quantile(times, 0.9), kTargetMs,
      ms <= kTargetMs ? "met" : "NOT MET");
}

void Shoot(const std::string& dir, const std::string& name) {
  if (dir.empty()) return;
  Settle();
  const QImage shot =
      QGuiApplication::primaryScreen()->grabWindow(StepsForm->Widget()->winId()).toImage();
  shot.save(QString::fromStdString(dir + "/steps-" + name + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  std::string shotDir;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--shot") == 0) shotDir = std::filesystem::absolute(argv[i + 1]);
  }
  if (!getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the same heap every repetition (see bench_calculation)
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  if (argc == 3 && std::strcmp(argv[1], "--first") == 0)
    return FirstOpening(argc, argv, std::atoi(argv[2]));

  const std::vector<double> first = FirstOpenings(argv[0], 9999, std::max(5, runs / 2));

  StartProgram(argc, argv);
  std::printf("platform %s; %d repetitions\n", qPrintable(QGuiApplication::platformName()), runs);
  const ElementTable one = Elements(1), small = Elements(12), large = Elements(9999);
  ShowSolutionSteps(small);
  Shoot(shotDir, "12");
  StepsForm->OrderEdit->SetText("Вал №1, Деталь №8, Корпус №3, Корпус №11, Шестерня №10");
  Shoot(shotDir, "12-own-order");
  ElementTable negative = small;
  negative.TimeB[4] = -5;
  ShowSolutionSteps(negative);
  Shoot(shotDir, "12-negative-time");
  ShowSolutionSteps(large);
  ToWholeReport(Clock::now());
  Shoot(shotDir, "9999");

  std::vector<double> again, againSmall, whole, resize;
  for (int i = 0; i < runs + 3; ++i) {
    for (auto [table, times] : {std::pair{&large, &again}, std::pair{&small, &againSmall}}) {
      ShowSolutionSteps(one);
      StepsForm->Close();
      Settle();
      const Clock::time_point start = Clock::now();
      const double ms = ToPixels([table] { ShowSolutionSteps(*table); });
      const double wholeMs = ToWholeReport(start);
      if (i < 3) continue;  // the first ones warm the caches
      times->push_back(ms);
      if (table == &large) whole.push_back(wholeMs);
    }
  }
  ShowSolutionSteps(large);
  ToWholeReport(Clock::now());
  Settle();
  QWidget* window = StepsForm->Widget();
  const QSize declared = window->size();
  for (int i = 0; i < runs; ++i) {
    for (const QSize size : {declared - QSize(300, 200), declared}) {
      resize.push_back(ToPixels([&] { window->resize(size); }));
    }
  }

  std::printf("N = 12: opened again to pixels, median %.2f ms\n", Median(againSmall));
  Figure("steps window N=9999, first opening to pixels (new process)", first);
  Figure("steps window N=9999, opened again to pixels", again);
  Figure("steps window N=9999, resize to pixels", resize);
  std::printf(
      "N = 9999: opened again to the whole report in the view (the event loop free "
      "meanwhile), median %.2f ms (p10..p90 %.2f..%.2f)\n",
      Median(whole), Quantile(whole, 0.1), Quantile(whole, 0.9));
  return 0;
}
