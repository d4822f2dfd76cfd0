// The main window: the check of N, the conversion error, the keyboard, and the way out.

#include <QTimer>

#include "core/sysutils.h"
#include "forms/application.h"
#include "tests/ui/windows_fixture.h"

namespace {

using MainWindowTest = WindowsTest;

TEST_F(MainWindowTest, EmptyCountShowsTheThreeLineMessageAndKeepsTheInputWindowHidden) {
  const auto seen = EnterCount("");

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Алг_Джонсона");
  EXPECT_EQ(seen[0].text,
            "Ошибка ввода данных.\nПоле \"Количество элементов\"\nдолжно быть заполнено!");
  EXPECT_FALSE(seen[0].hasIcon);
  EXPECT_EQ(seen[0].buttons, QStringList{"OK"});
  EXPECT_FALSE(Form2->Visible());
}

struct RefusedCount {
  const char* name;
  const char* text;
};

class RefusedCountTest : public WindowsTest, public testing::WithParamInterface<RefusedCount> {};

TEST_P(RefusedCountTest, ShowsTheConversionErrorWithAClosingPeriod) {
  const std::string text = GetParam().text;
  const auto seen = EnterCount(text);

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Алг_Джонсона");
  EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(seen[0].text, Q("'" + text + "' is not a valid integer value."));
  EXPECT_FALSE(Form2->Visible());
  EXPECT_EQ(Form1->Edit1->Text(), text);
}

INSTANTIATE_TEST_SUITE_P(Counts, RefusedCountTest,
                         testing::Values(RefusedCount{"Letters", "abc"},
                                         RefusedCount{"Blanks", "   "},
                                         RefusedCount{"TrailingBlank", "7 "},
                                         RefusedCount{"AboveTheLargest", "2147483648"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AcceptedCount {
  const char* name;
  const char* text;
  int32_t value;
};

class AcceptedCountTest : public WindowsTest, public testing::WithParamInterface<AcceptedCount> {};

TEST_P(AcceptedCountTest, OpensTheInputWindowWithAnEntryOfThatSize) {
  const auto seen = EnterCount(GetParam().text);

  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(Form2->Visible());
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(ElementCount, GetParam().value);
  EXPECT_TRUE(Form2->BitBtn1->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, AcceptedCountTest,
    testing::Values(AcceptedCount{"LeadingBlank", " 7", 7}, AcceptedCount{"Zero", "0", 0},
                    AcceptedCount{"Negative", "-3", -3}, AcceptedCount{"Dollar", "$1A", 26},
                    AcceptedCount{"ZeroX", "0x1A", 26}, AcceptedCount{"X", "x1A", 26},
                    AcceptedCount{"Largest", "2147483647", 2147483647},
                    AcceptedCount{"Smallest", "-2147483648", -2147483647 - 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, FocusStartsOnEnterValuesSoEnterShowsTheMessage) {
  if (!FreshProcess()) GTEST_SKIP() << "needs a process of its own";
  ASSERT_EQ(Form1->ActiveControl(), Form1->Button1);
  const auto seen =
      modal::AnswerWith([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, "OK");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].text.startsWith("Ошибка ввода данных."));
}

TEST_F(MainWindowTest, EnterInTheEditBoxPressesNoButton) {
  Form1->Edit1->SetText("3");
  Form1->Edit1->Widget()->setFocus();
  const auto seen =
      modal::AnswerWith([] { QTest::keyClick(Form1->Edit1->Widget(), Qt::Key_Return); }, "OK");
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(Form2->Visible());
}

TEST_F(MainWindowTest, TabGoesThroughTheButtonsThenTheEditBox) {
  ASSERT_EQ(Form1->TabOrderList().size(), 3u);
  EXPECT_EQ(Form1->TabOrderList()[0], Form1->Button1);
  EXPECT_EQ(Form1->TabOrderList()[1], Form1->Button2);
  EXPECT_EQ(Form1->TabOrderList()[2], Form1->Edit1);
}

TEST_F(MainWindowTest, ExitEndsTheProgramWithCodeZeroWhileTheInputWindowIsOpen) {
  ASSERT_TRUE(EnterCount("2").empty());
  Add("a", "3", "6");  // fewer than 128 bytes: still in the file buffer
  ASSERT_TRUE(Form2->Visible());

  QTimer::singleShot(0, [] { Form1->Button2->Click(); });
  EXPECT_EQ(Application->Run(), 0);

  // Nothing typed is lost on the way out.
  EXPECT_EQ(DataFile.State(), TextState::Closed);
  EXPECT_EQ(FileBytes(), "a\r\n3\r\n6\r\n");
}

}  // namespace
