// A new entry after a calculation: the input window is back as at its first show, the grids of the
// earlier calculations gone and their memory freed; a mere return to the window, or a show whose N
// is no integer, leaves the calculation on view.

#include <malloc.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "core/johnson.h"
#include "tests/forms/settle.h"
#include "tests/ui/windows_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of bytes allocated and not freed (its public allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

struct Element {
  std::string name, a, b;
};

class NewEntryTest : public WindowsTest {
 protected:
  // One whole example: N in the main window, the elements, "Рассчитать"; returns the figure.
  std::string Example(const std::vector<Element>& elements) {
    EXPECT_TRUE(EnterCount(std::to_string(elements.size())).empty());
    for (const Element& e : elements) EXPECT_TRUE(Add(e.name, e.a, e.b).empty());
    EXPECT_TRUE(Calculate().empty());
    return Form2->Label4->Caption();
  }

  // The widget of the input window that a mouse click at the centre of control lands on.
  static QWidget* WidgetAtCentreOf(const TControl* control) {
    return Form2->Widget()->childAt(control->Widget()->geometry().center());
  }

  static bool Reachable(const TControl* control) {
    QWidget* hit = WidgetAtCentreOf(control);
    return hit && (hit == control->Widget() || control->Widget()->isAncestorOf(hit));
  }

  // A click at the centre of control, delivered to whatever lies there.
  static void ClickAt(const TControl* control) {
    const QPoint centre = control->Widget()->geometry().center();
    QWidget* hit = Form2->Widget()->childAt(centre);
    ASSERT_NE(hit, nullptr);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(Form2->Widget(), centre));
  }

  static void Type(const std::string& text) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(text));
  }
  static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

  // The declared tab order of the input window.
  static std::vector<TControl*> DeclaredTabOrder() {
    return {Form2->Button1, Form2->Edit1,   Form2->Edit2,  Form2->Edit3,
            Form2->BitBtn1, Form2->BitBtn2, Form2->Button2};
  }

  // The widgets that Tab visits from "Выход" on, as Qt's focus chain has them.
  static std::vector<QWidget*> FocusChain() {
    std::vector<QWidget*> chain;
    QWidget* start = Form2->Button1->Widget();
    QWidget* widget = start;
    do {
      if (widget->focusPolicy() & Qt::TabFocus) chain.push_back(widget);
      widget = widget->nextInFocusChain();
    } while (widget != start && chain.size() < 50);
    return chain;
  }

  // Grids alive anywhere in the program.
  static int LiveGrids() {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
      if (qobject_cast<GridView*>(widget)) ++count;
    return count;
  }
};

TEST_F(NewEntryTest, SecondExampleStartsFromTheWindowAsAtItsFirstShow) {
  ASSERT_EQ(Example({{"a", "3", "6"}, {"b", "5", "2"}, {"c", "1", "2"}, {"d", "7", "5"}}),
            "3 ед. времени");
  ASSERT_EQ(Grids().size(), 2u);
  Form2->Button2->Click();  // "Начать с начала"

  ASSERT_TRUE(EnterCount("2").empty());
  Settle();

  EXPECT_TRUE(AllGrids().empty());
  EXPECT_EQ(LiveGrids(), 0);
  EXPECT_TRUE(Form2->Label1->Visible());
  EXPECT_TRUE(Form2->Label2->Visible());
  EXPECT_FALSE(Form2->Label7->Visible());
  EXPECT_EQ(Form2->Label4->Caption(), "");
  EXPECT_EQ(Form2->Label4->Width(), 185);
  EXPECT_EQ(Form2->Label4->Height(), 25);
  EXPECT_EQ(Form2->TabOrderList(), DeclaredTabOrder());
  std::vector<QWidget*> declaredChain;
  for (TControl* control : DeclaredTabOrder()) declaredChain.push_back(control->Widget());
  EXPECT_EQ(FocusChain(), declaredChain);
  const std::vector<TControl*> entry = {Form2->Label8,  Form2->Edit1, Form2->Label9, Form2->Edit2,
                                        Form2->Label10, Form2->Edit3, Form2->BitBtn1};
  for (const TControl* control : entry)
    EXPECT_TRUE(Reachable(control)) << "covered: " << WidgetAtCentreOf(control);

  // The second example as a user enters it: a click into the name, Tab between the fields, a
  // click on "Добавить".
  for (const Element& e : {Element{"p", "2", "4"}, Element{"q", "7", "1"}}) {
    ClickAt(Form2->Edit1);
    ASSERT_EQ(QApplication::focusWidget(), Form2->Edit1->Widget());
    Type(e.name);
    Key(Qt::Key_Tab);
    Type(e.a);
    Key(Qt::Key_Tab);
    Type(e.b);
    ASSERT_TRUE(modal::AnswerWith([] { ClickAt(Form2->BitBtn1); }, "OK").empty());
  }
  EXPECT_EQ(FileBytes(), "");  // still in the file buffer
  ASSERT_TRUE(Form2->BitBtn2->Enabled());
  ASSERT_TRUE(modal::AnswerWith([] { ClickAt(Form2->BitBtn2); }, "OK").empty());

  EXPECT_EQ(FileBytes(), "p\r\n2\r\n4\r\nq\r\n7\r\n1\r\n");
  const auto grids = Grids();
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_EQ(Cell(grids[0], 1, 2), "7");
  EXPECT_EQ(Cell(grids[1], 0, 0), "p");
  EXPECT_EQ(Cell(grids[1], 1, 0), "q");
  EXPECT_EQ(Form2->Label4->Caption(), "5 ед. времени");
  EXPECT_FALSE(Reachable(Form2->BitBtn1));  // the new table lies over the entry again
}

// A grid that held the focus goes with the new entry; the focus comes to "Выход", so the keyboard
// still works in the window.
TEST_F(NewEntryTest, FocusInAGoneGridPassesToTheFirstControl) {
  ASSERT_EQ(Example({{"a", "3", "6"}}), "3 ед. времени");
  Grids()[0]->setFocus();
  Settle();
  ASSERT_EQ(Form2->ActiveControl()->Widget(), Grids()[0]);
  Form2->Widget()->close();  // the close box

  ASSERT_TRUE(EnterCount("1").empty());
  Settle();

  EXPECT_EQ(Form2->ActiveControl(), Form2->Button1);
  EXPECT_EQ(QApplication::focusWidget(), Form2->Button1->Widget());
  Key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Form2->Edit1->Widget());
}

// Coming back from the main window is no new entry: the calculation stays on view.
TEST_F(NewEntryTest, ReturnFromTheMainWindowKeepsTheCalculation) {
  ASSERT_EQ(Example({{"a", "3", "6"}}), "3 ед. времени");
  Form1->Show();
  Form2->Widget()->activateWindow();
  QApplication::processEvents();
  ASSERT_TRUE(Form2->Active());

  EXPECT_EQ(Grids().size(), 2u);
  EXPECT_TRUE(Form2->Label7->Visible());
  EXPECT_FALSE(Form2->Label1->Visible());
  EXPECT_EQ(Form2->Label4->Caption(), "3 ед. времени");
}

// A show whose N is no integer starts no entry and changes nothing on the window.
TEST_F(NewEntryTest, ShowWithAnNThatIsNoIntegerKeepsTheCalculation) {
  ASSERT_EQ(Example({{"a", "3", "6"}}), "3 ед. времени");
  Form1->Show();
  Form1->Edit1->SetText("abc");
  Settle();  // the window system has caught up before the next step

  const auto seen = modal::AnswerWith([] { Form2->Show(); }, "OK");

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "'abc' is not a valid integer value.");
  EXPECT_EQ(Grids().size(), 2u);
  EXPECT_TRUE(Form2->Label7->Visible());
  EXPECT_FALSE(Form2->Label2->Visible());
  EXPECT_EQ(Form2->Label4->Caption(), "3 ед. времени");
  EXPECT_EQ(DataFile.State(), TextState::Reading);
}

// Once N is taken the entry has started, also when "data.dat" then cannot be created: the window
// is clean, and "Добавить" keeps its state.
TEST_F(NewEntryTest, FileThatCannotBeCreatedStillClearsTheWindow) {
  ASSERT_EQ(Example({{"a", "3", "6"}}), "3 ед. времени");
  Form2->Button2->Click();
  Settle();
  std::filesystem::remove("data.dat");
  std::filesystem::create_directory("data.dat");

  const auto seen = EnterCount("1");

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Ошибка создания файла");
  EXPECT_TRUE(AllGrids().empty());
  EXPECT_TRUE(Form2->Label1->Visible());
  EXPECT_FALSE(Form2->Label7->Visible());
  EXPECT_EQ(Form2->Label4->Caption(), "");
  EXPECT_FALSE(Form2->BitBtn1->Enabled());
}

// Bytes the program holds on the heap now.
size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// Ten examples of the largest size in a row hold no more than one: each new entry frees the
// grids of the one before.
TEST_F(NewEntryTest, TenExamplesInARowHoldTheMemoryOfOne) {
  constexpr int kN = MaxElements;
  size_t afterFirst = 0;
  for (int example = 1; example <= 10; ++example) {
    SCOPED_TRACE(example);
    if (example > 1) Form2->Button2->Click();
    ASSERT_TRUE(EnterCount(std::to_string(kN)).empty());
    {
      std::ofstream file("typed.dat", std::ios::binary);
      for (int i = 1; i <= kN; ++i)
        file << "e" << i << "\r\n" << (i + example) % 50 << "\r\n" << i % 40 << "\r\n";
    }
    std::filesystem::rename("typed.dat", "data.dat");  // as if typed in
    ASSERT_TRUE(Calculate().empty());

    EXPECT_NE(Form2->Label4->Caption(), "");
    EXPECT_EQ(LiveGrids(), 2);
    const auto grids = Grids();
    ASSERT_GE(grids.size(), 2u);
    EXPECT_EQ(Cell(grids[grids.size() - 2], 0, kN), "e" + std::to_string(kN));
    EXPECT_EQ(grids.back()->cells().Size(), static_cast<size_t>(kN));
    if (example == 1) afterFirst = LiveHeapBytes();
  }
  const size_t afterTen = LiveHeapBytes();
  EXPECT_LT(afterTen, afterFirst + 3 * 1024 * 1024)
      << "after one: " << afterFirst << " bytes, after ten: " << afterTen;
}

}  // namespace
