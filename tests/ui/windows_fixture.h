#pragma once
// A fixture that puts the program at its start: the main window shown and active, the input
// window hidden, the working directory a fresh temporary one (where "data.dat" goes). Each test
// runs in a process of its own under ctest; the fixture also makes a run of several tests in one
// process start from a known state.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "forms/gridview.h"
#include "tests/forms/modal.h"
#include "ui/jonson.h"
#include "ui/vvod.h"

class WindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    char pattern[] = "/tmp/johnson-ui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);

    freshProcess_ = !started_;
    started_ = true;
    if (!freshProcess_) ResetWindows();
    Form1->Show();
    QApplication::processEvents();
    for (GridView* grid : AllGrids()) earlierGrids_.emplace_back(grid);
  }

  // What an earlier test in the same process left on the windows (grids aside).
  static void ResetWindows() {
    Form2->Close();
    Form1->Edit1->SetText("");
    for (TEdit* field : {Form2->Edit1, Form2->Edit2, Form2->Edit3}) field->SetText("");
    Form2->BitBtn1->SetEnabled(false);
    Form2->BitBtn2->SetEnabled(false);
    Form2->Label1->SetVisible(true);
    Form2->Label2->SetVisible(true);
    Form2->Label7->SetVisible(false);
    Form2->Label4->SetCaption("");
  }

  // Where the focus goes at a window's first activation shows only in a process of its own
  // (ctest runs each test so).
  bool FreshProcess() const { return freshProcess_; }

  void TearDown() override {
    Form2->Close();
    DataFile.Bind("data.dat");  // releases any file the test left open
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  // Types N in the main window and presses "Ввести значения"; returns the boxes it showed.
  std::vector<modal::Seen> EnterCount(const std::string& n) {
    Form1->Show();
    Form1->Edit1->SetText(n);
    return modal::AnswerWith([] { Form1->Button1->Click(); }, "OK");
  }

  // Fills the three fields and presses "Добавить".
  std::vector<modal::Seen> Add(const std::string& name, const std::string& a,
                               const std::string& b) {
    Form2->Edit1->SetText(name);
    Form2->Edit2->SetText(a);
    Form2->Edit3->SetText(b);
    return modal::AnswerWith([] { Form2->BitBtn1->Click(); }, "OK");
  }

  std::vector<modal::Seen> Calculate() {
    return modal::AnswerWith([] { Form2->BitBtn2->Click(); }, "OK");
  }

  // The grids that this test's calculations put on the input window and that are still there,
  // oldest first (a newer grid lies above the older ones).
  std::vector<GridView*> Grids() const {
    std::vector<GridView*> grids = AllGrids();
    for (const QPointer<GridView>& earlier : earlierGrids_)
      grids.erase(std::remove(grids.begin(), grids.end(), earlier.data()), grids.end());
    return grids;
  }

  static std::vector<GridView*> AllGrids() {
    std::vector<GridView*> grids;
    for (QObject* child : Form2->Widget()->children())
      if (auto* grid = qobject_cast<GridView*>(child)) grids.push_back(grid);
    return grids;
  }

  static std::string Cell(const GridView* grid, int32_t col, int32_t row) {
    return std::string(grid->cells().Get(col, row));
  }

  static std::string FileBytes(const char* name = "data.dat") {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static QString Q(const std::string& text) { return QString::fromStdString(text); }

  std::filesystem::path dir_;
  std::filesystem::path previous_;
  std::vector<QPointer<GridView>> earlierGrids_;  // left by an earlier test in this process
  bool freshProcess_ = true;
  static inline bool started_ = false;
};
