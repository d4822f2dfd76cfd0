// The activation rule, focus on activation, and closing a form other than the main one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>

#include "forms/application.h"
#include "forms/dialogs.h"
#include "modal.h"
#include "settle.h"
#include "testform.h"

namespace {

class Activation : public testing::Test {
 protected:
  void SetUp() override {
    a_ = std::make_unique<TestForm>(nullptr, "A", &log_);
    b_ = std::make_unique<TestForm>(nullptr, "B", &log_);
  }

  EventLog log_;
  std::unique_ptr<TestForm> a_;
  std::unique_ptr<TestForm> b_;
};

TEST_F(Activation, FirstShowFiresOnceBeforeShowReturns) {
  a_->Show();
  EXPECT_EQ(log_, EventLog{"A:activate"});
  Settle();  // the window system's own activation of the same form adds nothing
  EXPECT_EQ(log_, EventLog{"A:activate"});
  EXPECT_TRUE(a_->Visible());
  EXPECT_TRUE(a_->Active());
  EXPECT_EQ(Application->LastActiveForm(), a_.get());
}

TEST_F(Activation, ShowingTheActiveFormAgainDoesNotFire) {
  a_->Show();
  a_->Show();
  Settle();
  a_->Show();
  EXPECT_EQ(log_, EventLog{"A:activate"});
}

TEST_F(Activation, ShowingAVisibleFormAfterAnotherFiresAndKeepsItsContents) {
  a_->Show();
  a_->Edit1->SetText("Деталь 1");
  QWidget* window = a_->Widget();
  b_->Show();
  Settle();
  a_->Show();
  Settle();
  EXPECT_EQ(log_, (EventLog{"A:activate", "B:activate", "A:activate"}));
  EXPECT_EQ(a_->Widget(), window);
  EXPECT_EQ(a_->Edit1->Text(), "Деталь 1");
  EXPECT_TRUE(b_->Visible());
}

TEST_F(Activation, WindowSystemActivationOfAnotherFormFires) {
  a_->Show();
  b_->Show();
  Settle();
  a_->Widget()->activateWindow();  // as a window manager would on a click in the frame
  QApplication::processEvents();   // one pass delivers the report and applies the rule
  EXPECT_EQ(log_, (EventLog{"A:activate", "B:activate", "A:activate"}));
  EXPECT_TRUE(a_->Active());
}

TEST_F(Activation, ReturnFromAnotherApplicationDoesNotFire) {
  a_->Show();
  Settle();
  QWidget elsewhere;  // stands in for another program's window taking the focus
  elsewhere.show();
  elsewhere.activateWindow();
  Settle();
  ASSERT_EQ(QApplication::activeWindow(), &elsewhere);
  a_->Widget()->activateWindow();
  Settle();
  ASSERT_EQ(QApplication::activeWindow(), a_->Widget());
  EXPECT_EQ(log_, EventLog{"A:activate"});
}

// A box shown from a handler and answered; the form gets the focus back without OnActivate.
struct BoxCase {
  const char* name;
  std::function<void()> handler;
  EventLog expected;
};

TEST_F(Activation, ClosingABoxDoesNotFireAndGivesTheFocusBack) {
  const BoxCase cases[] = {
      {"message", [] { ShowMessage("Введите число"); }, {"A:after message", "A:returned"}},
      {"error", [] { throw std::runtime_error("Ошибка"); }, {"A:returned"}},
  };
  a_->Show();
  Settle();
  for (const BoxCase& box : cases) {
    SCOPED_TRACE(box.name);
    log_.clear();
    a_->Edit2->Widget()->setFocus();
    Settle();
    a_->Button1->OnClick = [&](TObject*) {
      box.handler();
      a_->Log("after message");
    };
    const auto seen = modal::AnswerWith(
        [&] {
          a_->Button1->Click();
          a_->Log("returned");
        },
        "OK");
    Settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].owner, a_->Widget());
    EXPECT_EQ(seen[0].modality, Qt::ApplicationModal);
    EXPECT_EQ(log_, box.expected);
    EXPECT_EQ(QApplication::activeWindow(), a_->Widget());
    EXPECT_EQ(QApplication::focusWidget(), a_->Edit2->Widget());
    EXPECT_EQ(a_->ActiveControl(), a_->Edit2);
  }
}

TEST_F(Activation, ClickFromAnotherFormActivatesBeforeTheClick) {
  a_->Show();
  b_->Show();
  Settle();
  log_.clear();
  QTest::mouseClick(a_->Button1->Widget(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(log_, (EventLog{"A:activate", "A:click"}));
  log_.clear();
  QTest::mouseClick(a_->Button2->Widget(), Qt::LeftButton);  // already the active form
  Settle();
  EXPECT_EQ(log_, EventLog{"A:click2"});
}

TEST_F(Activation, TellsAShowFromAReturnToTheForm) {
  std::vector<bool> byShow;
  a_->OnActivate = [&](TObject*) { byShow.push_back(a_->ActivatedByShow()); };
  // Each step is one user action, with the window system's reports delivered after it.
  a_->Show();  // shown by the program
  b_->Show();
  Settle();
  QTest::mouseClick(a_->Button2->Widget(), Qt::LeftButton);  // the user clicks back into it
  Settle();
  b_->Show();
  Settle();
  a_->Widget()->activateWindow();  // the window manager gives it back
  Settle();
  b_->Show();
  Settle();
  a_->Show();  // shown again while visible
  EXPECT_EQ(byShow, (std::vector<bool>{true, false, false, true}));
  EXPECT_FALSE(a_->ActivatedByShow());
}

TEST_F(Activation, FirstActivationFocusesTheFirstTabStopThatCanTakeIt) {
  a_->Edit1->SetEnabled(false);  // the first that can take the focus is the second edit
  a_->Show();
  Settle();
  EXPECT_EQ(a_->ActiveControl(), a_->Edit2);
  EXPECT_EQ(QApplication::focusWidget(), a_->Edit2->Widget());
}

TEST_F(Activation, LaterActivationsReturnTheFocusToTheLastFocusedControl) {
  a_->Show();
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), a_->Edit1->Widget());
  a_->Button1->Widget()->setFocus();
  Settle();
  b_->Show();
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), b_->Edit1->Widget());
  a_->Show();
  Settle();
  EXPECT_EQ(a_->ActiveControl(), a_->Button1);
  EXPECT_EQ(QApplication::focusWidget(), a_->Button1->Widget());
}

TEST_F(Activation, ClosingAFormThatIsNotTheMainOneHidesItAndKeepsItsContents) {
  const std::function<void(TForm&)> closers[] = {
      [](TForm& form) { form.Close(); },
      [](TForm& form) { form.Widget()->close(); },  // the close box
  };
  for (const auto& close : closers) {
    a_->Show();
    a_->Edit2->SetText("12");
    QWidget* window = a_->Widget();
    close(*a_);
    Settle();
    EXPECT_FALSE(a_->Visible());
    EXPECT_FALSE(a_->Active());
    a_->Show();
    Settle();
    EXPECT_TRUE(a_->Visible());
    EXPECT_EQ(a_->Widget(), window);
    EXPECT_EQ(a_->Edit2->Text(), "12");
  }
}

}  // namespace
