// Texts far longer than the screen can show: message boxes shorten them, an edit box holds at
// most 32767 characters of a paste of any size, a grid cell draws only what fits.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>
#include <string>

#include "core/sysutils.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/grids.h"
#include "forms/shorttext.h"
#include "forms/widgets.h"
#include "gridtest.h"
#include "modal.h"
#include "settle.h"
#include "testform.h"

namespace {

std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// --- Shortening ----------------------------------------------------------------------------

TEST(ShortenedMessage, KeepsStartAndEndAroundAnEllipsisAtCharacterBoundaries) {
  struct Case {
    const char* name;
    std::string text;
    size_t max;
    std::string shown;
  };
  const Case cases[] = {
      {"short", "abc", 5, "abc"},
      {"exactly the bound", "abcde", 5, "abcde"},
      {"Cyrillic within the bound in characters, not bytes", "Жжжжж", 5, "Жжжжж"},
      {"one over", "abcdef", 5, "abc…f"},
      {"Cyrillic cut between characters", "АБВГДЕЖЗ", 5, "АБВ…З"},
      {"four-byte characters", Repeat("😀", 10), 7, Repeat("😀", 4) + "…" + Repeat("😀", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenedMessage(c.text, c.max), c.shown) << c.name;
}

TEST(ShortenedMessage, BoundsAConversionErrorOfAFullEditBox) {
  std::string message;
  try {
    StrToInt(Repeat("Ж", kMaxEditLength));
  } catch (const EConvertError& e) {
    message = e.Message();
  }
  const QString shown = QString::fromStdString(ShortenedMessage(ExceptionDisplayText(message)));
  EXPECT_EQ(shown.size(), static_cast<qsizetype>(kMaxMessageCharacters));
  EXPECT_TRUE(shown.startsWith("'ЖЖЖ"));
  EXPECT_TRUE(shown.endsWith("Ж' is not a valid integer value."));
  EXPECT_EQ(shown.count(u'…'), 1);
}

// Both boxes, given a text of a megabyte: what they show is the shortened text.
TEST(LongMessage, BothBoxesShowItShortened) {
  auto form = std::make_unique<TestForm>(nullptr);
  form->Show();
  Settle();
  const std::string text = Repeat("Ошибка ", 150000) + "конец";
  const QString expected = QString::fromStdString(ShortenedMessage(text));
  const QString expectedError = QString::fromStdString(ShortenedMessage(text + "."));
  ASSERT_EQ(expected.size(), static_cast<qsizetype>(kMaxMessageCharacters));

  auto seen = modal::AnswerWith([&] { ShowMessage(text); }, "OK");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, expected);

  seen = modal::AnswerWith([&] { Application->ShowException(Exception(text)); }, "OK");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, expectedError);
  EXPECT_TRUE(seen[0].text.endsWith("Ошибка конец."));
}

// A refused number quotes a run of hundreds of digits: it wraps at the box's edge, so the box is
// no wider than its text's share of the screen and the ellipsis and the end stay in view.
TEST(LongMessage, ALongRunWithoutBlanksWrapsInsteadOfRunningOut) {
  auto form = std::make_unique<TestForm>(nullptr);
  form->Show();
  Settle();
  const std::string number(kMaxEditLength, '9');
  const QString raw = MessageText("'" + number + "' is not a valid integer value.");
  EXPECT_GT(raw.count(QChar(0x200B)), 300);
  EXPECT_EQ(
      QString(raw).remove(QChar(0x200B)),
      QString::fromStdString(ShortenedMessage("'" + number + "' is not a valid integer value.")));
  EXPECT_EQ(MessageText("Ошибка ввода данных.\rВсе поля"), "Ошибка ввода данных.\rВсе поля");

  int widestWord = 0;
  int labelWidth = 0;
  const auto seen = modal::Answer(
      [&] {
        Application->ShowException(EConvertError("'" + number + "' is not a valid integer value"));
      },
      [&](QWidget* box) {
        QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        widestWord = label->minimumSizeHint().width();  // a word-wrapped label: its widest word
        labelWidth = label->width();
        modal::Press(box, "OK");
      });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].text.endsWith("9' is not a valid integer value."));
  EXPECT_LE(widestWord, labelWidth);
}

// --- Edit boxes ----------------------------------------------------------------------------

class LongPaste : public testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TestForm>(nullptr);
    form_->Show();
    Settle();
    edit_ = static_cast<EditWidget*>(form_->Edit1->Widget());
    edit_->setFocus();
    Settle();
  }

  void PasteByKeyboard(const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
  }

  std::unique_ptr<TestForm> form_;
  EditWidget* edit_ = nullptr;
};

// Ten megabytes by the keyboard's paste, by an insertion that Qt makes itself (as for a drop) and
// by the program: the box ends with 32767 characters on one line.
TEST_F(LongPaste, TenMegabytesEndAtTheBoundOnOneLine) {
  const QString huge = QString(10 << 20, u'Ж');
  const QString full(kMaxEditLength, u'Ж');
  struct Way {
    const char* name;
    std::function<void()> paste;
  };
  const Way ways[] = {
      {"Ctrl+V", [&] { PasteByKeyboard(huge); }},
      {"QLineEdit::insert", [&] { edit_->insert(huge); }},
      {"SetText", [&] { form_->Edit1->SetText(huge.toStdString()); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    form_->Edit1->SetText("");
    way.paste();
    EXPECT_EQ(edit_->text(), full);
  }
}

// The single-line rule comes before the cut: control characters dropped early leave room for the
// characters behind them, and the text ends at its first line break wherever that lies.
TEST_F(LongPaste, SingleLineRuleFirstThenTheCut) {
  struct Case {
    const char* name;
    QString pasted;
    QString kept;
  };
  const QString nearlyFull(kMaxEditLength - 1, u'a');
  const Case cases[] = {
      {"tabs dropped before the cut", QString(100, u'\t') + QString(kMaxEditLength + 5, u'b'),
       QString(kMaxEditLength, u'b')},
      {"break before the bound", QString(10, u'c') + "\r\n" + QString(1 << 20, u'd'),
       QString(10, u'c')},
      {"break after the bound", QString(1 << 20, u'e') + "\nf", QString(kMaxEditLength, u'e')},
      {"no half of a surrogate pair", nearlyFull + QString::fromUtf8("😀"), nearlyFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->Edit1->SetText("");
    PasteByKeyboard(c.pasted);
    EXPECT_EQ(edit_->text(), c.kept);
  }
}

TEST_F(LongPaste, APasteFillsOnlyTheRoomLeftAtTheCursor) {
  form_->Edit1->SetText("XYZ");
  edit_->setCursorPosition(2);
  PasteByKeyboard(QString(1 << 20, u'7') + "\n8");
  const QString text = edit_->text();
  EXPECT_EQ(text.size(), kMaxEditLength);
  EXPECT_TRUE(text.startsWith("XY7"));
  EXPECT_TRUE(text.endsWith("7Z"));
  // A full box takes nothing more; a selection makes room.
  PasteByKeyboard("more");
  EXPECT_EQ(edit_->text(), text);
  edit_->setSelection(0, 2);
  PasteByKeyboard("ab\ncd");
  EXPECT_EQ(edit_->text(), "ab" + text.mid(2));
}

// The context menu's "Paste" goes the same way as the keyboard's.
TEST_F(LongPaste, TheContextMenusPasteKeepsTheRules) {
  QApplication::clipboard()->setText(QString(100, u'\x01') + QString(kMaxEditLength + 9, u'm'));
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit_->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(edit_, &event);
  Settle();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  menu->close();
  Settle();
  EXPECT_EQ(edit_->text(), QString(kMaxEditLength, u'm'));
}

// --- Grid cells ----------------------------------------------------------------------------

// A cell of the longest text a line of the data file can bring looks exactly as one holding only
// what fits: the text is cut before it is laid out, and nothing visible is lost by the cut.
TEST_F(GridTest, ACellShowsTheStartOfAVeryLongTextAsIfItHeldNoMore) {
  TStringGrid* g = InputGrid(4);  // row 1 holds the current cell, which is highlighted
  Show();
  g->SetCells(0, 2, Repeat("Ш", kMaxEditLength));
  g->SetCells(1, 2, Repeat("i", kMaxEditLength));
  g->SetCells(0, 3, Repeat("Ш", 200));
  g->SetCells(1, 3, Repeat("i", 200));
  Settle();
  const QImage image = Area(g)->viewport()->grab().toImage();
  const auto row = [&](int index) { return image.copy(0, index * 25, image.width(), 24); };
  EXPECT_EQ(row(2), row(3));
  EXPECT_NE(row(2), row(4));  // and the cell shows something: not an empty row
}

}  // namespace
