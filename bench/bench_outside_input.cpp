// What "data.dat" or a paste from outside can cost the user: from the press of "Рассчитать" to
// the answer on screen (the error box or the grids painted) when the file has been replaced by a
// named pipe, a link to /dev/zero, a 200 MB name line or a 10 MB time line, and for the longest
// lines allowed; and from Ctrl+V to the window painted for a 10 MB paste into "Имя элемента".
//
// Every run is a process of its own (forked before Qt starts), so every run starts from the same
// state and its peak memory is its own. Prints, per case, the medians over the runs of the time,
// of the run's peak resident size, and of what the action added at its peak to the resident size
// before it. The first case, a normal calculation of one element, is the baseline to compare.
//
// The files hold Windows-1251 text as the program writes it. Not a Google Benchmark program: the
// flags that run-benchmarks.sh passes are ignored.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/textfile.h"
#include "forms/application.h"
#include "forms/shorttext.h"
#include "ui/jonson.h"
#include "ui/vvod.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;
constexpr size_t kLongest = TextBinding::kMaxLineLength;

// "Деталь " in Windows-1251, repeated to the given number of bytes.
std::string Cp1251Name(size_t bytes) {
  static const std::string piece = "\xC4\xE5\xF2\xE0\xEB\xFC ";
  std::string out;
  out.reserve(bytes);
  while (out.size() < bytes) out += piece;
  out.resize(bytes);
  return out;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A 200 MB name line without a line end, written once in pieces and linked into each run's
// directory.
void WriteHugeNameFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string piece = Cp1251Name(1 << 20);
  for (int i = 0; i < 200; ++i) out << piece;
}

// A field of /proc/self/status in kB (VmRSS, VmHWM).
long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  return -1;
}

// Sets the peak resident size back to the present one (Linux 4.0 on), so that the peak read after
// the action is the action's own.
void ResetPeakResident() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

struct Outcome {
  double milliseconds = -1;
  long peakKilobytes = 0;    // of the whole run, start-up included (maxrss)
  long actionKilobytes = 0;  // peak during the action over the resident size before it
  char answer[256] = {};     // the box's text (shortened) or what the window shows
};

// Runs the calculation with Form2 as the entry leaves it, until the answer is painted. The file
// is put in place by prepare() after the entry, as another program could have done.
double TimeCalculation(std::string* answer) {
  std::string seen;
  QTimer poll;
  poll.setInterval(0);
  Clock::time_point shown{};
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible()) return;
    box->grab();  // the box laid out and painted
    shown = Clock::now();
    seen = box->property("text").toString().toStdString();
    box->close();
  });
  poll.start();
  const Clock::time_point start = Clock::now();
  Form2->BitBtn2->Click();
  if (shown == Clock::time_point{}) {
    Form2->Widget()->grab();  // no box: the grids painted are the answer
    shown = Clock::now();
    seen = Form2->Label4->Caption();
  }
  poll.stop();
  *answer = seen;
  return std::chrono::duration<double, std::milli>(shown - start).count();
}

double TimePaste(std::string* answer) {
  QWidget* edit = Form2->Edit1->Widget();
  edit->setFocus();
  const Clock::time_point start = Clock::now();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(edit, &press);
  Form2->Widget()->grab();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const auto* field = qobject_cast<QLineEdit*>(edit);
  *answer = std::to_string(field ? field->text().size() : -1) + " characters in the field";
  return ms;
}

// After a calculation of the longest name: what a screen reader asks of that cell.
double TimeReaderText(std::string* answer) {
  std::string ignored;
  TimeCalculation(&ignored);
  QWidget* grid = nullptr;
  for (QObject* child : Form2->Widget()->children())
    if (child->inherits("GridView") && !grid) grid = static_cast<QWidget*>(child);
  QAccessibleInterface* table = grid ? QAccessible::queryAccessibleInterface(grid) : nullptr;
  QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
  QAccessibleInterface* cell = cells ? cells->cellAt(1, 0) : nullptr;
  if (!cell) {
    *answer = grid ? "no accessible cell" : "no grid";
    return -1;
  }
  const Clock::time_point start = Clock::now();
  const QString text = cell->text(QAccessible::Name);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  *answer = std::to_string(text.size()) + " characters read";
  return ms;
}

struct Case {
  const char* name;
  std::function<void()> prepare;  // after the entry of one element, before the action
  std::function<double(std::string*)> act;
};

// One run in this (child) process: the program started offscreen, one element entered, the file
// replaced, the action timed.
Outcome RunOnce(const Case& c, int argc, char** argv) {
  Outcome outcome;
  TApplication application(argc, argv);
  Application->Initialize();
  Application->SetTitle("Алг_Джонсона");
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  Form1->Show();
  Form1->Edit1->SetText("1");
  Form1->Button1->Click();  // shows the input window; "data.dat" is created
  Form2->Edit1->SetText("Деталь");
  Form2->Edit2->SetText("3");
  Form2->Edit3->SetText("5");
  Form2->BitBtn1->Click();
  QApplication::processEvents();
  c.prepare();
  QApplication::processEvents();
  ResetPeakResident();
  const long before = StatusKilobytes("VmRSS");
  std::string answer;
  outcome.milliseconds = c.act(&answer);
  outcome.actionKilobytes = StatusKilobytes("VmHWM") - before;
  std::snprintf(outcome.answer, sizeof outcome.answer, "%s", ShortenedMessage(answer, 60).c_str());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  outcome.peakKilobytes = usage.ru_maxrss;
  return outcome;
}

Outcome RunInChild(const Case& c, int argc, char** argv, const std::string& dir) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (chdir(dir.c_str()) != 0) _exit(1);
    std::filesystem::remove("data.dat");                    // what the run before left there
    if (!std::freopen("/dev/null", "w", stderr)) _exit(1);  // Qt's offscreen notes
    alarm(120);  // a run that hangs is reported as failed
    const Outcome outcome = RunOnce(c, argc, argv);
    if (write(channel[1], &outcome, sizeof outcome) != sizeof outcome) _exit(1);
    _exit(0);
  }
  close(channel[1]);
  Outcome outcome;
  if (read(channel[0], &outcome, sizeof outcome) != sizeof outcome) outcome = Outcome{};
  close(channel[0]);
  waitpid(child, nullptr, 0);
  return outcome;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char dirTemplate[] = "/tmp/johnson-bench-outside-XXXXXX";
  if (!mkdtemp(dirTemplate)) return 1;
  const std::string dir = dirTemplate;
  // The files that take the data file's place, written once, before any run: a run only links
  // one in, so that none of the bench's own memory counts as the program's.
  const std::string huge = dir + "/huge-name.dat";
  const std::string longTime = dir + "/long-time.dat";
  const std::string longestName = dir + "/longest-name.dat";
  const std::string longestTime = dir + "/longest-time.dat";
  WriteHugeNameFile(huge);
  WriteFile(longTime, "\xC4\xE5\xF2\xE0\xEB\xFC\r\n" + std::string(10 << 20, '7') + "\r\n5\r\n");
  WriteFile(longestName, Cp1251Name(kLongest) + "\r\n3\r\n5\r\n");
  WriteFile(longestTime, "a\r\n" + std::string(kLongest, '9') + "\r\n5\r\n");

  const auto replace = [](const std::function<void()>& make) {
    return [make] {
      std::filesystem::remove("data.dat");
      make();
    };
  };
  const auto linked = [&](const std::string& path) {
    return replace([path] { link(path.c_str(), "data.dat"); });
  };
  const std::vector<Case> cases = {
      {"normal one-element calculation (baseline)", [] {}, TimeCalculation},
      {"named pipe", replace([] { mkfifo("data.dat", 0600); }), TimeCalculation},
      {"link to /dev/zero", replace([] { symlink("/dev/zero", "data.dat"); }), TimeCalculation},
      {"200 MB name line", linked(huge), TimeCalculation},
      {"10 MB time line", linked(longTime), TimeCalculation},
      {"longest name line (32767 bytes), whole road", linked(longestName), TimeCalculation},
      {"longest time line (32767 digits), conversion error", linked(longestTime), TimeCalculation},
      {"screen reader text of a 32767-character cell", linked(longestName), TimeReaderText},
      // The text is on the clipboard before the user presses Ctrl+V.
      {"Ctrl+V of 10 MB into the name field",
       [] { QApplication::clipboard()->setText(QString(10 << 20, u'Ж')); }, TimePaste},
  };

  std::printf(
      "%d runs per case, each in a fresh process; medians. peak: maxrss of the run;\n"
      "action: peak during the action over the resident size before it\n",
      kRuns);
  std::printf("%-52s %9s %9s %10s  %s\n", "case", "time ms", "peak MB", "action MB", "answer");
  for (const Case& c : cases) {
    std::vector<double> times, peaks, actions;
    Outcome last;
    for (int run = 0; run < kRuns; ++run) {
      last = RunInChild(c, argc, argv, dir);
      if (last.milliseconds < 0) break;
      times.push_back(last.milliseconds);
      peaks.push_back(last.peakKilobytes / 1024.0);
      actions.push_back(last.actionKilobytes / 1024.0);
    }
    if (last.milliseconds < 0) {
      std::printf("%-52s failed (%s)\n", c.name, last.answer[0] ? last.answer : "ended or hung");
      continue;
    }
    std::printf("%-52s %9.1f %9.1f %10.1f  %s\n", c.name, Median(times), Median(peaks),
                Median(actions), last.answer);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
