// The application: the default exception display, the handler dispatch, the message loop and
// the way out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <stdexcept>

#include "core/sysutils.h"
#include "forms/application.h"
#include "modal.h"
#include "settle.h"
#include "testform.h"

namespace {

TEST(ExceptionDisplayText, AppendsAPeriodAfterACharacterAboveThePeriod) {
  struct Case {
    const char* name;
    std::string message;
    std::string shown;
  };
  const Case cases[] = {
      {"plain word", "abc", "abc."},
      {"ends with period", "x.", "x."},
      {"ends with exclamation mark", "x!", "x!"},
      {"empty", "", ""},
      {"ends with a blank", "a ", "a "},
      {"ends with a minus", "a-", "a-"},
      {"ends with a slash", "a/", "a/."},
      {"ends with a digit", "I/O error 5", "I/O error 5."},
      {"conversion error", "'   ' is not a valid integer value",
       "'   ' is not a valid integer value."},
      {"Russian", "Файл не найден", "Файл не найден."},
  };
  for (const Case& c : cases) EXPECT_EQ(ExceptionDisplayText(c.message), c.shown) << c.name;
}

class ErrorDisplay : public testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TestForm>(nullptr, "A", &log_);
    form_->Show();
    Settle();
  }

  EventLog log_;
  std::unique_ptr<TestForm> form_;
};

TEST_F(ErrorDisplay, AHandlersErrorIsShownInAStopBoxAndTheProgramGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    QString shown;
  };
  const Case cases[] = {
      {"conversion", [] { StrToInt("   "); }, "'   ' is not a valid integer value."},
      {"file", [] { throw EInOutError(2); }, QString::fromStdString(IoErrorMessage(2) + ".")},
      {"standard", [] { throw std::runtime_error("Сбой"); }, "Сбой."},
      {"not an exception class", [] { throw 42; }, "Unknown exception."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    form_->Button1->OnClick = [&](TObject*) {
      c.raise();
      form_->Log("not reached");
    };
    const auto seen = modal::AnswerWith(
        [&] {
          QTest::mouseClick(form_->Button1->Widget(), Qt::LeftButton);
          form_->Log("goes on");
        },
        "OK");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title.toStdString(), Application->Title());
    EXPECT_EQ(seen[0].text, c.shown);
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[0].buttons, QStringList{"OK"});
    EXPECT_EQ(seen[0].modality, Qt::ApplicationModal);
    EXPECT_EQ(seen[0].owner, form_->Widget());
    EXPECT_EQ(log_, EventLog{"A:goes on"});
  }
}

TEST_F(ErrorDisplay, ShowExceptionAnswersToEscape) {
  const auto seen = modal::Answer([] { Application->ShowException(Exception("abc")); },
                                  [](QWidget* box) { modal::Key(box, Qt::Key_Escape); });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "abc.");
}

TEST_F(ErrorDisplay, DispatchSkipsAnEmptyHandlerAndSurvivesOneThatReplacesItself) {
  Dispatch(TNotifyEvent(), form_.get());
  TNotifyEvent handler;
  int calls = 0;
  handler = [&](TObject* sender) {
    EXPECT_EQ(sender, form_.get());
    handler = nullptr;  // destroys the function that is running, unless Dispatch copied it
    ++calls;
  };
  Dispatch(handler, form_.get());
  EXPECT_EQ(calls, 1);
}

// The program's own main form, created once as main creates it; the Run tests share it.
TestForm* TheMainForm() {
  static TestForm* form = [] {
    TestForm* created = nullptr;
    Application->CreateForm(created);
    return created;
  }();
  return form;
}

TEST(Run, ClosingTheMainFormEndsRunWithZeroWhileAnotherFormIsOnScreen) {
  TestForm* mainForm = TheMainForm();
  ASSERT_EQ(Application->MainForm(), mainForm);
  EXPECT_FALSE(mainForm->Visible());                  // created hidden
  TestForm* second = new TestForm(Application, "B");  // the application owns it from now on
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"Close", [&] { mainForm->Close(); }},
      {"close box", [&] { mainForm->Widget()->close(); }},
      {"Terminate", [] { Application->Terminate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int hookRuns = 0;
    bool secondOnScreenAtExit = false;
    Application->SetOnExit([&] {
      ++hookRuns;
      secondOnScreenAtExit = second->Visible();
    });
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(mainForm->Visible());
      EXPECT_TRUE(mainForm->Active());
      second->Show();
      c.close();
    });
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(secondOnScreenAtExit);
    // The second window shares the main window's taskbar entry.
    ASSERT_NE(second->Widget()->windowHandle(), nullptr);
    EXPECT_EQ(second->Widget()->windowHandle()->transientParent(),
              mainForm->Widget()->windowHandle());
    EXPECT_NE(second->Widget()->windowType(), Qt::Tool);
    second->Close();
  }
  Application->SetOnExit(nullptr);
  mainForm->Widget()->hide();
}

TEST(Run, TerminateBeforeRunReturnsAtOnce) {
  TheMainForm();
  bool ran = false;
  Application->SetOnExit([&] { ran = true; });
  Application->Terminate();
  EXPECT_EQ(Application->Run(), 0);
  EXPECT_TRUE(ran);
  Application->SetOnExit(nullptr);
  Application->MainForm()->Widget()->hide();
}

TEST(Run, AnErrorInTheExitHookIsShown) {
  TheMainForm();
  Application->SetOnExit([] { throw EInOutError(5); });
  Application->Terminate();
  std::vector<modal::Seen> seen = modal::AnswerWith([] { Application->Run(); }, "OK");
  Application->SetOnExit(nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text.toStdString(), IoErrorMessage(5) + ".");
  Application->MainForm()->Widget()->hide();
}

}  // namespace
