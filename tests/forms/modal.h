#pragma once
// Drives the program's real modal boxes from a test: while a call blocks in a box's exec(), a
// timer finds the box (QApplication::activeModalWidget), records what it shows and answers it.
// Header-only; a test program that includes it links Qt6::Widgets and GoogleTest.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace modal {

// What one box showed when it was found.
struct Seen {
  QString title;
  QString text;         // a message box's text, else the texts of the box's labels, one a line
  QStringList buttons;  // button texts in layout order
  QString defaultButton;
  bool hasIcon = false;  // a message-box icon or any label showing a picture
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::WindowModality modality = Qt::NonModal;
  QWidget* owner = nullptr;  // the box's parent window
  QRect geometry;            // frame included
};

inline QList<QAbstractButton*> Buttons(QWidget* box) {
  QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
  buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                               [](QAbstractButton* b) { return !b->isVisible(); }),
                buttons.end());
  return buttons;
}

// The text as it reads on screen: without the zero-width spaces that let long words wrap.
inline QString Text(QWidget* box) {
  QString text;
  if (auto* messageBox = qobject_cast<QMessageBox*>(box)) {
    text = messageBox->text();
  } else {
    QStringList texts;
    for (QLabel* label : box->findChildren<QLabel*>())
      if (!label->text().isEmpty()) texts << label->text();
    text = texts.join(u'\n');
  }
  return text.remove(QChar(0x200B));
}

inline Seen Look(QWidget* box) {
  Seen seen;
  seen.title = box->windowTitle();
  seen.text = Text(box);
  for (QAbstractButton* button : Buttons(box)) {
    seen.buttons << button->text();
    if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
      seen.defaultButton = push->text();
  }
  if (auto* messageBox = qobject_cast<QMessageBox*>(box)) seen.icon = messageBox->icon();
  seen.hasIcon = seen.icon != QMessageBox::NoIcon;
  for (QLabel* label : box->findChildren<QLabel*>())
    if (!label->pixmap().isNull()) seen.hasIcon = true;
  seen.modality = box->windowModality();
  seen.owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
  seen.geometry = box->frameGeometry();
  return seen;
}

// Presses the button captioned text.
inline void Press(QWidget* box, const QString& text) {
  for (QAbstractButton* button : Buttons(box))
    if (button->text() == text) return button->click();
  ADD_FAILURE() << "no button " << text.toStdString();
}

// Presses and releases key where the box has its focus, as the keyboard would.
inline void Key(QWidget* box, int key) {
  QWidget* target = box->focusWidget() ? box->focusWidget() : box;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

// Runs call(). Each box opened meanwhile is recorded, then answer(box) runs once for it and must
// close it. A box still open long after its answer is rejected and reported as a failure, so a
// broken test cannot hang. Returns what each box showed, in order.
inline std::vector<Seen> Answer(const std::function<void()>& call,
                                const std::function<void(QWidget* box)>& answer) {
  std::vector<Seen> seen;
  QPointer<QWidget> answered;
  int ticksSinceAnswer = 0;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible()) return;
    if (box == answered) {
      if (++ticksSinceAnswer < 1000) return;
      ADD_FAILURE() << "the box stayed open after its answer";
      if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
      return;
    }
    answered = box;
    ticksSinceAnswer = 0;
    seen.push_back(Look(box));
    answer(box);
  });
  timer.start();
  call();
  timer.stop();
  return seen;
}

// Runs call() and presses the button captioned buttonText in every box it opens.
inline std::vector<Seen> AnswerWith(const std::function<void()>& call, const QString& buttonText) {
  return Answer(call, [&](QWidget* box) { Press(box, buttonText); });
}

}  // namespace modal
