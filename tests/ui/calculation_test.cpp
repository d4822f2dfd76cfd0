// "Рассчитать": the whole road from the entry to the sequence and the idle figure, and what every
// failure leaves on the window.

#include <sys/resource.h>

#include <QAccessible>
#include <cstdio>
#include <filesystem>

#include "tests/ui/windows_fixture.h"

namespace {

struct Element {
  std::string name, a, b;
};

class CalculationTest : public WindowsTest {
 protected:
  // Enters the elements as the user would; N is their number unless given.
  void Enter(const std::vector<Element>& elements, const std::string& n = "") {
    ASSERT_TRUE(EnterCount(n.empty() ? std::to_string(elements.size()) : n).empty());
    for (const Element& e : elements) ASSERT_TRUE(Add(e.name, e.a, e.b).empty());
  }

  // The one box a failed run shows.
  QString FailureOf(const std::vector<modal::Seen>& seen) {
    EXPECT_EQ(seen.size(), 1u);
    if (seen.empty()) return {};
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    return seen[0].text;
  }

  static std::vector<std::string> Row(const GridView* grid, int32_t row, int32_t cols) {
    std::vector<std::string> texts;
    for (int32_t col = 0; col < cols; ++col) texts.push_back(Cell(grid, col, row));
    return texts;
  }

  // What a screen reader reads as the grid's description.
  static std::string Description(GridView* grid) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(grid);
    return accessible ? accessible->text(QAccessible::Description).toStdString() : "(none)";
  }
};

using Texts = std::vector<std::string>;

TEST_F(CalculationTest, FourElementsGiveJohnsonsSequenceAndTheIdleFigure) {
  Enter({{"a", "3", "6"}, {"b", "5", "2"}, {"c", "1", "2"}, {"d", "7", "5"}});

  EXPECT_TRUE(Calculate().empty());

  const auto grids = Grids();
  ASSERT_EQ(grids.size(), 2u);
  GridView* input = grids[0];
  GridView* order = grids[1];
  EXPECT_EQ(input->rowCount(), 5);
  EXPECT_EQ(input->fixedRows(), 1);
  EXPECT_EQ(Row(input, 0, 3), (Texts{"Имя элемента", "Время пр. А", "Время пр. В"}));
  EXPECT_EQ(Row(input, 2, 3), (Texts{"b", "5", "2"}));
  EXPECT_EQ(order->colCount(), 4);
  EXPECT_EQ(Row(order, 0, 4), (Texts{"c", "a", "d", "b"}));
  EXPECT_EQ(Form2->Label4->Caption(), "3 ед. времени");
  EXPECT_EQ(Form2->Label4->Width(), 185);  // the figure's label keeps its size

  EXPECT_TRUE(Form2->Label7->Visible());
  EXPECT_FALSE(Form2->Label1->Visible());
  EXPECT_FALSE(Form2->Label2->Visible());
  EXPECT_FALSE(Form2->BitBtn1->Enabled());
  EXPECT_FALSE(Form2->BitBtn2->Enabled());
  EXPECT_EQ(DataFile.State(), TextState::Reading);

  const std::vector<QWidget*> expectedTabs = {Form2->Button1->Widget(),
                                              input,
                                              Form2->Edit1->Widget(),
                                              Form2->Edit2->Widget(),
                                              Form2->Edit3->Widget(),
                                              Form2->BitBtn1->Widget(),
                                              order,
                                              Form2->BitBtn2->Widget(),
                                              Form2->Button2->Widget()};
  std::vector<QWidget*> tabs;
  for (TControl* control : Form2->TabOrderList()) tabs.push_back(control->Widget());
  EXPECT_EQ(tabs, expectedTabs);
}

// One read each gives a screen reader the whole sequence and the table's size.
TEST_F(CalculationTest, ScreenReaderHearsTheSequenceAndTheTableSizeAtOnce) {
  Enter({{"a", "3", "6"}, {"b", "5", "2"}, {"c", "1", "2"}, {"d", "7", "5"}});

  EXPECT_TRUE(Calculate().empty());

  const auto grids = Grids();
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_EQ(Description(grids[0]), "Таблица: 3 столбца, 5 строк (заголовки: 1 строка)");
  EXPECT_EQ(Description(grids[1]), "c, a, d, b");
}

TEST_F(CalculationTest, TwoElementsAreWrittenAsTwentyOneBytes) {
  Enter({{"AB", "3", "5"}, {"CD", "12", "7"}});
  EXPECT_TRUE(Calculate().empty());

  EXPECT_EQ(FileBytes(), "AB\r\n3\r\n5\r\nCD\r\n12\r\n7\r\n");
  EXPECT_EQ(Row(Grids()[1], 0, 2), (Texts{"AB", "CD"}));
  EXPECT_EQ(Form2->Label4->Caption(), "10 ед. времени");
}

TEST_F(CalculationTest, OneElementShowsItsTimeOfA) {
  Enter({{"solo", "4", "9"}});
  EXPECT_TRUE(Calculate().empty());
  EXPECT_EQ(Grids()[1]->colCount(), 1);
  EXPECT_EQ(Form2->Label4->Caption(), "4 ед. времени");
}

// Blanks and Cyrillic are kept as typed; the table shows the text exactly as read back.
TEST_F(CalculationTest, TextsAreKeptAsTyped) {
  Enter({{"  Деталь №1 ", " 3", "2"}});
  EXPECT_TRUE(Calculate().empty());
  EXPECT_EQ(FileBytes(),
            "  \xC4\xE5\xF2\xE0\xEB\xFC \xB9"
            "1 \r\n 3\r\n2\r\n");
  EXPECT_EQ(Row(Grids()[0], 1, 3), (Texts{"  Деталь №1 ", " 3", "2"}));
  EXPECT_EQ(Cell(Grids()[1], 0, 0), "  Деталь №1 ");
}

TEST_F(CalculationTest, CountThatIsNoIntegerStopsBeforeAnyGrid) {
  Enter({{"a", "1", "2"}});
  Form1->Edit1->SetText("abc");

  EXPECT_EQ(FailureOf(Calculate()), "'abc' is not a valid integer value.");
  EXPECT_TRUE(Grids().empty());
  EXPECT_TRUE(Form2->Label7->Visible());
  EXPECT_FALSE(Form2->Label1->Visible());
  EXPECT_TRUE(Form2->BitBtn2->Enabled());
  EXPECT_EQ(ElementCount, 1);
  EXPECT_EQ(DataFile.State(), TextState::Closed);
}

// After a run that stopped before opening the file, the next one closes a closed file: its code
// stays pending and the first line check reports it; the press after that runs normally.
TEST_F(CalculationTest, PressAfterAnEarlyStopReportsTheCloseOfAClosedFile) {
  Enter({{"a", "3", "6"}});
  Form1->Edit1->SetText("abc");
  ASSERT_EQ(FailureOf(Calculate()), "'abc' is not a valid integer value.");
  Form1->Edit1->SetText("1");

  EXPECT_EQ(FailureOf(Calculate()), "I/O error 103.");
  EXPECT_EQ(DataFile.State(), TextState::Reading);
  EXPECT_TRUE(Calculate().empty());
  EXPECT_EQ(Form2->Label4->Caption(), "3 ед. времени");
}

TEST_F(CalculationTest, CountOfZeroLeavesAOneRowGridAndTheGridError) {
  Enter({{"a", "1", "2"}});
  Form1->Edit1->SetText("0");

  EXPECT_EQ(FailureOf(Calculate()), "Fixed row count must be less than row count.");
  const auto grids = Grids();
  ASSERT_EQ(grids.size(), 1u);
  EXPECT_EQ(grids[0]->rowCount(), 1);
  EXPECT_EQ(grids[0]->colCount(), 3);
  EXPECT_EQ(grids[0]->colWidth(), 64);
  EXPECT_EQ(grids[0]->cells().Size(), 0u);
  EXPECT_EQ(Description(grids[0]), "Таблица: 3 столбца, 1 строка");  // described all the same
  EXPECT_TRUE(Form2->BitBtn2->Enabled());
  EXPECT_EQ(DataFile.State(), TextState::Closed);
}

TEST_F(CalculationTest, MissingFileFailsAtTheFirstLine) {
  Enter({{"a", "1", "2"}});
  std::filesystem::remove("data.dat");

  EXPECT_EQ(FailureOf(Calculate()), "I/O error 104.");
  const auto grids = Grids();
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_EQ(grids[0]->cells().Size(), 3u);  // the headings only
  EXPECT_EQ(DataFile.State(), TextState::Closed);
}

TEST_F(CalculationTest, TimeThatIsNoIntegerFailsOnlyAtTheCalculationWithTheTableFilled) {
  Enter({{"a", "1", "2"}, {"b", "abc", "4"}});
  EXPECT_EQ(FileBytes(), "");  // the entry is still in the file buffer

  EXPECT_EQ(FailureOf(Calculate()), "'abc' is not a valid integer value.");
  const auto grids = Grids();
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_EQ(Row(grids[0], 2, 3), (Texts{"b", "abc", "4"}));
  EXPECT_EQ(grids[1]->cells().Size(), 0u);
  EXPECT_EQ(Form2->Label4->Caption(), "");
  EXPECT_TRUE(Form2->BitBtn2->Enabled());
  EXPECT_EQ(DataFile.State(), TextState::Reading);

  // A second press piles a new pair of grids over the first.
  EXPECT_EQ(FailureOf(Calculate()), "'abc' is not a valid integer value.");
  EXPECT_EQ(Grids().size(), 4u);
}

// Every A time is converted before the first B time: a bad B time in an earlier row than a bad
// A time is not the one reported.
TEST_F(CalculationTest, BadTimesInBothColumnsReportTheTimeOfA) {
  Enter({{"a", "1", "bad B"}, {"b", "bad A", "2"}});
  EXPECT_EQ(FailureOf(Calculate()), "'bad A' is not a valid integer value.");
}

struct ChangedCount {
  const char* name;
  const char* n;
  const char* failure;  // empty: the run succeeds
  const char* idle;
};

class ChangedCountTest : public CalculationTest,
                         public testing::WithParamInterface<ChangedCount> {};

// N is taken again from the main window: fewer lines than 3 × N read as empty texts.
TEST_P(ChangedCountTest, TheRunReadsThreeLinesPerElementOfTheNewCount) {
  Enter({{"a", "3", "6"}, {"b", "5", "2"}});
  Form1->Edit1->SetText(GetParam().n);

  const auto seen = Calculate();

  if (*GetParam().failure) {
    EXPECT_EQ(FailureOf(seen), GetParam().failure);
  } else {
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Form2->Label4->Caption(), GetParam().idle);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ChangedCountTest,
    testing::Values(ChangedCount{"Fewer", "1", "", "3 ед. времени"},
                    ChangedCount{"More", "3", "'' is not a valid integer value.", ""},
                    ChangedCount{"Huge", "100000000", "'' is not a valid integer value.", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculationTest, HugeCountHoldsNoMemoryPerRow) {
  Enter({{"a", "3", "6"}});
  Form1->Edit1->SetText("2147483646");  // the largest N whose table has a heading row
  rusage before{};
  getrusage(RUSAGE_SELF, &before);

  EXPECT_EQ(FailureOf(Calculate()), "'' is not a valid integer value.");

  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);  // kilobytes
  EXPECT_EQ(Grids()[0]->rowCount(), 2147483647);
  EXPECT_EQ(Grids()[1]->colCount(), 2147483646);
}

TEST_F(CalculationTest, MoreThanTheCapacityStopsWithTheCapacityError) {
  Enter({{"a", "1", "2"}});
  {
    std::ofstream big("big.dat", std::ios::binary);
    for (int i = 1; i <= 10000; ++i)
      big << "e" << i << "\r\n" << i % 7 << "\r\n" << i % 5 << "\r\n";
  }
  std::filesystem::rename("big.dat", "data.dat");
  Form1->Edit1->SetText("10000");

  EXPECT_EQ(FailureOf(Calculate()), "Количество элементов не должно превышать 9999.");
  EXPECT_EQ(Grids()[1]->cells().Size(), 0u);
  EXPECT_TRUE(Form2->BitBtn2->Enabled());
}

TEST_F(CalculationTest, NewEntryAfterACalculationStartsAgain) {
  Enter({{"a", "3", "6"}, {"b", "5", "2"}});
  ASSERT_TRUE(Calculate().empty());

  Form2->Button2->Click();
  Enter({{"x", "2", "1"}});
  EXPECT_TRUE(Form2->BitBtn2->Enabled());
  ASSERT_TRUE(Calculate().empty());

  EXPECT_EQ(FileBytes(), "x\r\n2\r\n1\r\n");
  ASSERT_EQ(Grids().size(), 2u);  // the first calculation's grids went with its entry
  EXPECT_EQ(Cell(Grids()[1], 0, 0), "x");
  EXPECT_EQ(Form2->Label4->Caption(), "2 ед. времени");
}

}  // namespace
