// A click or key meant for a window behind an open message box never reaches its button: not
// while the box is open, and not once it has closed. The case at hand: «Рассчитать» pressed twice
// in a row while "data.dat" cannot be read shows its error once.

#include <QMouseEvent>

#include "tests/ui/windows_fixture.h"

namespace {

// What arrives at «Рассчитать» while the first error box is open; `beforeClosing` is done in the
// box's answer before its OK is pressed.
struct SecondPressCase {
  const char* name;
  std::function<void(QWidget* button)> beforeClosing;
};

void PostClick(QWidget* button) {
  const QPointF centre = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(centre);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(
        button, new QMouseEvent(type, centre, global, Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
  }
}

class ModalInputTest : public WindowsTest, public testing::WithParamInterface<SecondPressCase> {};

TEST_P(ModalInputTest, TheErrorBoxOfAFailedRunComesOnce) {
  ASSERT_TRUE(EnterCount("1").empty());
  ASSERT_TRUE(Add("a", "1", "2").empty());
  std::filesystem::remove("data.dat");
  std::filesystem::create_directory("data.dat");
  QWidget* button = Form2->BitBtn2->Widget();

  const std::function<void(QWidget*)> beforeClosing = GetParam().beforeClosing;
  std::vector<modal::Seen> boxes =
      modal::Answer([button] { QTest::mouseClick(button, Qt::LeftButton); },
                    [&](QWidget* box) {
                      if (boxes.empty()) beforeClosing(button);
                      modal::Press(box, "OK");
                    });
  // Whatever is still pending goes its way now; a box it opened would be answered here.
  const std::vector<modal::Seen> later = modal::AnswerWith(
      [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
      },
      "OK");

  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(later.empty());
  EXPECT_TRUE(Form2->BitBtn2->Enabled());  // the run failed: the button takes the next press
  // And it does: one more press, one more box.
  EXPECT_EQ(modal::AnswerWith([button] { QTest::mouseClick(button, Qt::LeftButton); }, "OK").size(),
            1u);
}

INSTANTIATE_TEST_SUITE_P(
    SecondPresses, ModalInputTest,
    testing::Values(
        // Delivered while the box is still open (its answer comes after the posted events).
        SecondPressCase{"ClickWhileOpen",
                        [](QWidget* button) {
                          PostClick(button);
                          QApplication::processEvents();
                        }},
        // Still on its way when the box closes.
        SecondPressCase{"ClickPendingAtClose", [](QWidget* button) { PostClick(button); }},
        SecondPressCase{"SpaceWhileOpen",
                        [](QWidget* button) { QTest::keyClick(button, Qt::Key_Space); }},
        SecondPressCase{"EnterWhileOpen",
                        [](QWidget* button) { QTest::keyClick(button, Qt::Key_Return); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
