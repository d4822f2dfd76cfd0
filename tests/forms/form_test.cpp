// A form's caption, place and outer size.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "forms/application.h"
#include "settle.h"
#include "testform.h"

namespace {

TEST(Form, OpensWhereDeclaredWithItsOuterSize) {
  TestForm form(nullptr, "A");
  form.SetBounds(200, 150, 400, 300);
  EXPECT_EQ(form.Left(), 200);
  EXPECT_EQ(form.Top(), 150);
  EXPECT_EQ(form.Width(), 400);
  EXPECT_EQ(form.Height(), 300);
  EXPECT_FALSE(form.Visible());
  form.Show();
  Settle();
  EXPECT_EQ(form.Left(), 200);
  EXPECT_EQ(form.Top(), 150);
  EXPECT_EQ(form.Width(), 400);
  EXPECT_EQ(form.Height(), 300);
  // Without a window manager there is no frame: the client area is the whole window.
  EXPECT_EQ(form.Widget()->frameGeometry(), QRect(200, 150, 400, 300));
  form.SetBounds(10, 20, 300, 250);
  Settle();
  EXPECT_EQ(form.Widget()->frameGeometry(), QRect(10, 20, 300, 250));
}

TEST(Form, ShowsItsCaptionExactly) {
  for (const char* caption : {"Ввод данных", "Расчёт [*] 100%", ""}) {
    TestForm form(nullptr, "A");
    form.SetCaption(caption);
    form.Show();
    EXPECT_EQ(form.Caption(), caption);
    ASSERT_NE(form.Widget()->windowHandle(), nullptr);
    EXPECT_EQ(form.Widget()->windowHandle()->title().toStdString(), caption);
    EXPECT_TRUE(QGuiApplication::applicationDisplayName().toStdString() == Application->Title());
  }
}

}  // namespace
