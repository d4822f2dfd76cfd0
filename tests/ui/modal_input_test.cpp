// A click or key meant for a window behind an open message box never reaches its button: not
// while the box is open, and not once it has closed. The case at hand: «Рассчитать» pressed twice
// in a row while "data.dat" cannot be read shows its error once.

#include <QKeyEvent>
#include <QMouseEvent>

#include "tests/ui/windows_fixture.h"

namespace {

enum class Press { Click, Space, Enter };

// What is posted to «Рассчитать» while the first error box is open, and whether the box is closed
// at once (the press still on its way) or after the press has been delivered.
struct SecondPressCase {
  const char* name;
  Press press;
  bool closeAtOnce;
};

void Post(QWidget* button, Press press) {
  if (press == Press::Click) {
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier));
    return;
  }
  const int key = press == Press::Space ? Qt::Key_Space : Qt::Key_Return;
  const QString text = press == Press::Space ? QStringLiteral(" ") : QStringLiteral("\r");
  QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

class ModalInputTest : public WindowsTest, public testing::WithParamInterface<SecondPressCase> {};

TEST_P(ModalInputTest, TheErrorBoxOfAFailedRunComesOnce) {
  const SecondPressCase& c = GetParam();
  ASSERT_TRUE(EnterCount("1").empty());
  ASSERT_TRUE(Add("a", "1", "2").empty());
  std::filesystem::remove("data.dat");
  std::filesystem::create_directory("data.dat");
  QWidget* button = Form2->BitBtn2->Widget();
  button->setFocus();

  int answered = 0;
  const std::vector<modal::Seen> boxes =
      modal::Answer([button] { QTest::mouseClick(button, Qt::LeftButton); },
                    [&](QWidget* box) {
                      if (answered++ > 0 || c.closeAtOnce) {
                        if (answered == 1) Post(button, c.press);
                        modal::Press(box, "OK");
                        return;
                      }
                      Post(button, c.press);
                      QTimer::singleShot(100, box, [box] { modal::Press(box, "OK"); });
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

void PrintTo(const SecondPressCase& c, std::ostream* out) {
  *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(SecondPresses, ModalInputTest,
                         testing::Values(SecondPressCase{"ClickWhileOpen", Press::Click, false},
                                         SecondPressCase{"ClickPendingAtClose", Press::Click, true},
                                         SecondPressCase{"SpaceWhileOpen", Press::Space, false},
                                         SecondPressCase{"SpacePendingAtClose", Press::Space, true},
                                         SecondPressCase{"EnterWhileOpen", Press::Enter, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
