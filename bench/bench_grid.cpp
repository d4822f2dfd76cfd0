// What a string grid costs in memory and time for the largest counts the calculation can ask for,
// next to a small grid: creating it, writing cells, painting it offscreen at its start and at its
// far end. Each case runs in a child process of its own, so that its peak RSS is its own.
//
// Usage: bench_grid [cells]   (cells written per case, 3000 by default)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/grids.h"

namespace {

struct Case {
  const char* name;
  int32_t rows;
  int32_t cols;
};

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Paints the grid's widget into an offscreen image, as a window system's paint would.
double PaintMs(TStringGrid* grid) {
  const auto start = std::chrono::steady_clock::now();
  const QImage image = grid->Widget()->grab().toImage();
  const double ms = MsSince(start);
  if (image.isNull()) std::fprintf(stderr, "nothing painted\n");
  return ms;
}

// Runs in the child: one application, one form, one grid set up as the calculation sets up its
// input grid, then the given counts.
int RunCase(const Case& c, int cells, int argc, char** argv) {
  TApplication app(argc, argv);
  auto* form = new TForm(Application);
  form->SetBounds(100, 100, 480, 480);
  form->Show();
  QApplication::processEvents();
  {
    // Fonts, glyphs and the style's scroll bars are loaded once per process, before measuring.
    TStringGrid warmUp(form);
    warmUp.SetParent(form);
    warmUp.SetCells(1, 1, "Элемент 0123456789");
    warmUp.Widget()->grab();
  }
  const long baseKb = PeakRssKb();

  auto start = std::chrono::steady_clock::now();
  auto* grid = new TStringGrid(Application);
  grid->SetParent(form);
  grid->SetBounds(32, 72, 300, 209);
  grid->SetTabOrder(0);
  grid->SetColCount(c.cols);
  grid->SetRowCount(c.rows);
  grid->SetScrollBars(TScrollStyle::ssBoth);
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  grid->SetDefaultColWidth(95);
  const double createMs = MsSince(start);

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < cells; ++i) {
    // Spread over the first rows and columns and the last ones, as far as the counts allow.
    const int32_t col = (i % 2 == 0) ? (i / 2) % c.cols : c.cols - 1 - (i / 2) % c.cols;
    const int32_t row = (i % 2 == 0) ? (i / 2) / c.cols % c.rows : c.rows - 1 - (i / 2) % c.rows;
    grid->SetCells(col, row, "Элемент " + std::to_string(i));
  }
  const double cellsMs = MsSince(start);

  const double paintMs = PaintMs(grid);
  grid->SetTopRow(c.rows - 1);
  grid->SetLeftCol(c.cols - 1);
  const double paintEndMs = PaintMs(grid);

  std::printf("%-8s %11d %11d %9.3f %9.3f %9.3f %9.3f %9zu %9ld %9ld\n", c.name, c.rows, c.cols,
              createMs, cellsMs, paintMs, paintEndMs, grid->StoredCellCount(), PeakRssKb(),
              PeakRssKb() - baseKb);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // An optional count of cells to write; the runner's benchmark flags are not one.
  const int cells =
      argc > 1 && std::isdigit(static_cast<unsigned char>(argv[1][0])) ? std::atoi(argv[1]) : 3000;
  const Case cases[] = {{"small", 10, 10}, {"largest", 100000001, 100000000}};
  std::printf(
      "%d cells written per case; times in ms, memory in KB (peak RSS of the process and "
      "its growth past a shown empty form)\n",
      cells);
  std::printf("%-8s %11s %11s %9s %9s %9s %9s %9s %9s %9s\n", "case", "rows", "cols", "create",
              "cells", "paint", "paint end", "stored", "peak RSS", "growth");
  std::fflush(stdout);
  int status = 0;
  for (const Case& c : cases) {
    const pid_t child = fork();
    if (child == 0) _exit(RunCase(c, cells, argc, argv));
    int childStatus = 0;
    waitpid(child, &childStatus, 0);
    if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) status = 1;
  }
  return status;
}
