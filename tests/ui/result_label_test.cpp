// The idle figure's label: the figure and " ед. времени" always whole on screen, within the window;
// the declared 185 × 25 whenever that is enough.

#include <QFontMetrics>
#include <QLabel>

#include "core/johnson.h"
#include "tests/ui/windows_fixture.h"

namespace {

struct ResultCase {
  const char* name;
  std::vector<std::vector<std::string>> elements;  // name, time of A, time of B
  int repeat;                                      // the elements, this many times over
  const char* caption;
  const char* shown;  // on screen, lines apart by "\n"
};

class ResultLabelTest : public WindowsTest, public testing::WithParamInterface<ResultCase> {
 protected:
  // The elements as the user would type them, repeated through the file when the case is large.
  void Run(const ResultCase& c) {
    const int n = static_cast<int>(c.elements.size()) * c.repeat;
    ASSERT_TRUE(EnterCount(std::to_string(n)).empty());
    if (c.repeat == 1) {
      for (const auto& e : c.elements) ASSERT_TRUE(Add(e[0], e[1], e[2]).empty());
    } else {
      {
        std::ofstream file("typed.dat", std::ios::binary);
        for (int i = 0; i < c.repeat; ++i)
          for (const auto& e : c.elements)
            file << e[0] << "\r\n" << e[1] << "\r\n" << e[2] << "\r\n";
      }
      std::filesystem::rename("typed.dat", "data.dat");
    }
    ASSERT_TRUE(Calculate().empty());
  }

  static QLabel* Label() { return static_cast<QLabel*>(Form2->Label4->Widget()); }

  // The rectangle the caption takes when laid out at the label's width, broken at blanks.
  static QRect TextRect() {
    return QFontMetrics(Label()->font())
        .boundingRect(QRect(0, 0, Form2->Label4->Width(), 1000), Qt::TextWordWrap, Label()->text());
  }
};

TEST_P(ResultLabelTest, ShowsTheWholeFigureWithinTheWindow) {
  const ResultCase& c = GetParam();
  Run(c);

  TLabel* label = Form2->Label4;
  ASSERT_EQ(label->Caption(), c.caption);
  EXPECT_EQ(Label()->text(), Q(c.shown));
  EXPECT_EQ(label->Left(), 272);
  EXPECT_EQ(label->Top(), 408);
  EXPECT_GE(label->Width(), 185);
  EXPECT_GE(label->Height(), 25);
  EXPECT_LE(label->Left() + label->Width(), Form2->Widget()->width());  // within the window
  EXPECT_LE(label->Top() + label->Height(), Form2->Button2->Top());     // above the buttons
  const QRect text = TextRect();
  EXPECT_LE(text.width(), label->Width());
  EXPECT_LE(text.height(), label->Height());
  const QFontMetrics metrics(Label()->font());
  const int lines = static_cast<int>(Q(c.shown).count(u'\n')) + 1;
  EXPECT_EQ((text.height() + metrics.leading()) / metrics.lineSpacing(), lines);
  if (lines == 1) {
    EXPECT_EQ(label->Height(), 25);
  }
  if (metrics.horizontalAdvance(Q(c.caption)) <= 185) {
    EXPECT_EQ(label->Width(), 185);
  }

  // A new entry empties the label, which is back at its declared size.
  Form2->Button2->Click();
  ASSERT_TRUE(EnterCount("1").empty());
  EXPECT_EQ(label->Caption(), "");
  EXPECT_EQ(label->Width(), 185);
  EXPECT_EQ(label->Height(), 25);
}

void PrintTo(const ResultCase& c, std::ostream* out) {
  *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ResultLabelTest,
    testing::Values(ResultCase{"Short", {{"a", "3", "6"}}, 1, "3 ед. времени", "3 ед. времени"},
                    ResultCase{"NegativeOfTenDigits",
                               {{"a", "-2147483648", "0"}},
                               1,
                               "-2147483648 ед. времени",
                               "-2147483648 ед. времени"},
                    ResultCase{
                        "TenDigits",
                        {{"a", "3", "-2147483648"}, {"b", "5", "-2147483648"}, {"c", "5", "-1"}},
                        1,
                        "2147483662 ед. времени",
                        "2147483662 ед. времени"},
                    // The largest figure there is (every step adds 2^32 - 1) is too wide for one
                    // line: it stands above its unit.
                    ResultCase{"FourteenDigits",
                               {{"e", "2147483647", "-2147483648"}},
                               MaxElements,
                               "42943230499057 ед. времени",
                               "42943230499057\nед. времени"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
