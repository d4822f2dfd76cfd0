// The window «Решение по шагам», opened for a calculation's elements: johnson-trace's report and
// chart, the check of a sequence typed by the student, saving, Esc and the screen-reader names.

#include <sys/stat.h>

#include <QAccessible>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <sstream>

#include "tests/ui/windows_fixture.h"
#include "trace/analysis.h"
#include "trace/gantt_svg.h"
#include "trace/textreport.h"
#include "ui/solutionsteps.h"
#include "ui/stepsform.h"

namespace {

// Three elements whose rule order is Ось, Вал, Диск, finishing at 13.
ElementTable ThreeElements() {
  return {.Names = {"Вал", "Диск", "Ось"}, .TimeA = {3, 5, 1}, .TimeB = {6, 2, 4}};
}

// Twelve elements with ties in both processes.
ElementTable TwelveElements() {
  ElementTable table;
  const int32_t a[] = {4, 7, 3, 9, 3, 6, 2, 8, 5, 5, 1, 7};
  const int32_t b[] = {6, 2, 3, 4, 8, 6, 5, 1, 7, 5, 9, 3};
  for (int i = 0; i < 12; ++i) {
    table.Names.push_back("Деталь №" + std::to_string(i + 1));
    table.TimeA.push_back(a[i]);
    table.TimeB.push_back(b[i]);
  }
  return table;
}

std::string TraceReport(const ElementTable& table) {
  std::ostringstream out;
  WriteTextReport(out, Analyse(table), {.InputName = "data.dat", .Width = kStepsReportWidth});
  return out.str();
}

std::string TraceChart(const ElementTable& table) {
  const TraceAnalysis analysis = Analyse(table);
  return GanttSvg(*analysis.TimeLine, NamesOf(analysis.Elements, analysis.SequenceRows),
                  analysis.SequenceRows);
}

// Types text into the widget key by key, as the keyboard would.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

class StepsWindowTest : public WindowsTest {
 protected:
  void TearDown() override {
    if (StepsForm) StepsForm->Close();
    WindowsTest::TearDown();
  }

  static std::string Shown() {
    auto* view = static_cast<QPlainTextEdit*>(StepsForm->ReportMemo->Widget());
    return view->toPlainText().toStdString();
  }

  // Presses the button; its file dialog gets path, and any message box after it "OK".
  static std::vector<modal::Seen> SaveAs(TButton* button, const std::string& path) {
    return modal::Answer([button] { button->Click(); },
                         [path](QWidget* box) {
                           if (auto* dialog = qobject_cast<QFileDialog*>(box)) {
                             // Typed into the name field, as a user would, once the dialog has
                             // listed its folder (and selected the name it offers, if there).
                             QTest::qWait(200);
                             auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                             ASSERT_NE(name, nullptr);
                             name->setText(Q(path));
                             QMetaObject::invokeMethod(dialog, "accept",
                                                       Qt::QueuedConnection);  // as "Save" does
                           } else {
                             modal::Press(box, "OK");
                           }
                         });
  }
};

TEST_F(StepsWindowTest, ShowsTraceReportAndChartAndReplacesThemForNewData) {
  const ElementTable twelve = TwelveElements();
  ShowSolutionSteps(twelve);
  ASSERT_NE(StepsForm, nullptr);
  EXPECT_TRUE(StepsForm->Visible());
  EXPECT_EQ(StepsForm->Caption(), "Решение по шагам");
  const std::string expected = TraceReport(twelve);
  EXPECT_EQ(StepsForm->ReportMemo->Text(), expected);
  EXPECT_EQ(Shown(), expected);
  EXPECT_FALSE(StepsForm->ChartImage->Empty());
  EXPECT_FALSE(StepsForm->NoChartLabel->Visible());
  EXPECT_TRUE(StepsForm->SaveChartButton->Enabled());
  auto* view = static_cast<QPlainTextEdit*>(StepsForm->ReportMemo->Widget());
  EXPECT_TRUE(view->isReadOnly());
  EXPECT_EQ(view->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());

  // Opened again for other data (a negative time: no time line), the window shows only those.
  StepsForm->OrderEdit->SetText("#1");
  ElementTable negative = ThreeElements();
  negative.TimeB[1] = -2;
  ShowSolutionSteps(negative);
  EXPECT_EQ(StepsForm->ReportMemo->Text(), TraceReport(negative));
  EXPECT_TRUE(StepsForm->ChartImage->Empty());
  EXPECT_TRUE(StepsForm->NoChartLabel->Visible());
  EXPECT_EQ(StepsForm->NoChartLabel->Caption(), "Временная диаграмма требует времён не меньше 0");
  EXPECT_FALSE(StepsForm->SaveChartButton->Enabled());
  EXPECT_EQ(StepsForm->OrderEdit->Text(), "");
}

// Each result grid's «Решение по шагам…» explains the elements its calculation read, as they
// stand in its table, and a later entry's grids their own.
TEST_F(StepsWindowTest, TheResultGridsExplainTheElementsTheirCalculationRead) {
  for (const ElementTable& table : {TwelveElements(), ThreeElements()}) {
    if (StepsForm) StepsForm->Close();
    Form2->Button2->Click();
    ASSERT_TRUE(EnterCount(std::to_string(table.Count())).empty());
    for (size_t i = 0; i < table.Names.size(); ++i) {
      ASSERT_TRUE(
          Add(table.Names[i], std::to_string(table.TimeA[i]), std::to_string(table.TimeB[i]))
              .empty());
    }
    ASSERT_TRUE(Calculate().empty());
    const std::vector<GridView*> grids = Grids();
    ASSERT_EQ(grids.size(), 2u);
    for (GridView* grid : grids) {
      grid->setFocus();
      QTest::keyClick(grid, Qt::Key_Menu);
      QMenu* menu = grid->contextMenu();
      ASSERT_NE(menu, nullptr);
      QAction* explain = nullptr;
      for (QAction* action : menu->actions())
        if (action->text() == "Решение по шагам…") explain = action;
      ASSERT_NE(explain, nullptr);
      ASSERT_TRUE(explain->isEnabled());
      explain->trigger();
      menu->close();
      QApplication::processEvents();
      ASSERT_NE(StepsForm, nullptr);
      EXPECT_TRUE(StepsForm->Visible());
      EXPECT_EQ(StepsForm->ReportMemo->Text(), TraceReport(table)) << table.Count();
      StepsForm->Close();
    }
  }
}

TEST_F(StepsWindowTest, EmptyTableGetsAMessageInsteadOfTheWindow) {
  const bool shownBefore = StepsForm && StepsForm->Visible();
  const std::vector<modal::Seen> seen =
      modal::AnswerWith([] { ShowSolutionSteps(ElementTable{}); }, "OK");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Решение по шагам показывается для таблицы от 1 до 9999 элементов.");
  EXPECT_EQ(StepsForm && StepsForm->Visible(), shownBefore);
}

struct OrderCase {
  const char* name;
  const char* typed;
  const char* result;
};

class OwnOrderTest : public StepsWindowTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(OwnOrderTest, TypedSequenceIsCheckedAsTyped) {
  ShowSolutionSteps(ThreeElements());
  StepsForm->OrderEdit->Widget()->setFocus();
  Type(StepsForm->OrderEdit->Widget(), Q(GetParam().typed));
  EXPECT_EQ(StepsForm->OrderResultLabel->Caption(), GetParam().result);
}

const OrderCase kOrderCases[] = {
    {"RuleOrderByNames", "Ось, Вал ,Диск",
     "Общее время обработки: 13 ед. времени, по правилу Джонсона: 13 — последовательность "
     "оптимальна.\nСовпадает с последовательностью по правилу Джонсона."},
    {"RuleOrderByRows", "#3,#1,#2",
     "Общее время обработки: 13 ед. времени, по правилу Джонсона: 13 — последовательность "
     "оптимальна.\nСовпадает с последовательностью по правилу Джонсона."},
    {"NotOptimal", "Ось, Диск, Вал",
     "Общее время обработки: 15 ед. времени, по правилу Джонсона: 13 — последовательность не "
     "оптимальна.\nОтходит от порядка правила на месте 2: здесь №2 «Диск», по правилу №1 «Вал»."},
    {"UnknownName", "Ось, Вал, Шкив",
     "Последовательность не проверена: нет в таблице: «Шкив»; не упомянуты: «Диск» (#2)."},
    {"RepeatedName", "Ось, Вал, Диск, Вал", "Последовательность не проверена: повторены: «Вал»."},
    {"MissingName", "Ось, Диск", "Последовательность не проверена: не упомянуты: «Вал» (#1)."},
};

INSTANTIATE_TEST_SUITE_P(Cases, OwnOrderTest, testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepsWindowTest, SavesReportAndChartAsSvgAndPng) {
  const ElementTable twelve = TwelveElements();
  ShowSolutionSteps(twelve);
  const std::string folder = (dir_ / "saved").string();
  std::filesystem::create_directory(folder);

  // Each save shows the file dialog and nothing after it.
  EXPECT_TRUE(SaveAs(StepsForm->SaveReportButton, folder + "/отчёт.txt").size() == 1);
  EXPECT_EQ(FileBytes((folder + "/отчёт.txt").c_str()), TraceReport(twelve));

  // A name without an extension gets ".svg".
  EXPECT_TRUE(SaveAs(StepsForm->SaveChartButton, folder + "/диаграмма").size() == 1);
  EXPECT_EQ(FileBytes((folder + "/диаграмма.svg").c_str()), TraceChart(twelve));

  EXPECT_TRUE(SaveAs(StepsForm->SaveChartButton, folder + "/диаграмма.PNG").size() == 1);
  const QImage png(Q(folder + "/диаграмма.PNG"), "PNG");
  EXPECT_EQ(png.size(), QSize(kGanttWidth, kGanttHeight));

  // Only the saved files are left: no temporary one.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 3u);
}

TEST_F(StepsWindowTest, FailedSaveSaysWhyAndLeavesNothing) {
  ShowSolutionSteps(TwelveElements());
  std::ofstream(dir_ / "plain") << "x";
  struct Failure {
    std::string path, reason;
  };
  std::vector<Failure> failures = {
      {(dir_ / "plain" / "отчёт.txt").string(), "часть пути — не папка"},
      {(dir_ / "absent" / "отчёт.txt").string(), "такой папки нет"}};
  if (geteuid() != 0) {  // the superuser writes into a read-only folder all the same
    std::filesystem::create_directory(dir_ / "locked");
    chmod((dir_ / "locked").c_str(), 0555);
    failures.push_back(
        {(dir_ / "locked" / "отчёт.txt").string(), "нет прав на запись в эту папку"});
  }
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.path);
    const std::vector<modal::Seen> seen = SaveAs(StepsForm->SaveReportButton, failure.path);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text.toStdString(),
              "Не удалось сохранить файл «" + failure.path + "»: " + failure.reason + ".");
    EXPECT_FALSE(std::filesystem::exists(failure.path));
  }
  if (geteuid() != 0) {
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "locked"));
    chmod((dir_ / "locked").c_str(), 0755);
  }
}

TEST_F(StepsWindowTest, EscClosesFromAnyControl) {
  ShowSolutionSteps(ThreeElements());
  for (TControl* control : std::vector<TControl*>{StepsForm->ReportMemo, StepsForm->OrderEdit,
                                                  StepsForm->SaveReportButton}) {
    ShowSolutionSteps(ThreeElements());
    QApplication::processEvents();
    control->Widget()->setFocus();
    QTest::keyClick(control->Widget(), Qt::Key_Escape);
    EXPECT_FALSE(StepsForm->Visible());
  }
}

TEST_F(StepsWindowTest, EveryControlHasItsAccessibleName) {
  ShowSolutionSteps(TwelveElements());
  for (int i = 0; i < StepsForm->ControlCount(); ++i) {
    QWidget* widget = StepsForm->Controls(i)->Widget();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << widget->metaObject()->className();
  }
  const auto name = [](TControl* control) {
    return QAccessible::queryAccessibleInterface(control->Widget())->text(QAccessible::Name);
  };
  EXPECT_EQ(name(StepsForm->OrderEdit), "Своя последовательность");
  EXPECT_EQ(name(StepsForm->ChartImage), "Временная диаграмма");
  EXPECT_EQ(name(StepsForm->CloseButton), "Закрыть");
}

TEST_F(StepsWindowTest, ControlsFollowTheWindowsSize) {
  ShowSolutionSteps(TwelveElements());
  QApplication::processEvents();
  QWidget* window = StepsForm->Widget();
  const QRect memo = StepsForm->ReportMemo->Widget()->geometry();
  const QRect chart = StepsForm->ChartImage->Widget()->geometry();
  const QRect close = StepsForm->CloseButton->Widget()->geometry();
  const QRect save = StepsForm->SaveReportButton->Widget()->geometry();
  window->resize(window->size() + QSize(100, 60));
  QApplication::processEvents();
  EXPECT_EQ(StepsForm->ReportMemo->Widget()->geometry(), memo.adjusted(0, 0, 100, 60));
  EXPECT_EQ(StepsForm->ChartImage->Widget()->geometry(), chart.adjusted(0, 60, 100, 60));
  EXPECT_EQ(StepsForm->CloseButton->Widget()->geometry(), close.translated(100, 60));
  EXPECT_EQ(StepsForm->SaveReportButton->Widget()->geometry(), save.translated(0, 60));
  // Nothing overlaps at the smallest size.
  window->resize(window->minimumSize());
  QApplication::processEvents();
  EXPECT_LE(StepsForm->ChartImage->Top() + StepsForm->ChartImage->Height(),
            StepsForm->OrderEdit->Top());
  EXPECT_GT(StepsForm->ReportMemo->Height(), 100);
  EXPECT_LE(StepsForm->OrderResultLabel->Top() + StepsForm->OrderResultLabel->Height(),
            StepsForm->CloseButton->Top());
}

}  // namespace
