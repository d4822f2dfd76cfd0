#include "forms/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "forms/application.h"
#include "forms/modalscope.h"
#include "forms/shorttext.h"

namespace {

// Each CR starts a new line; a CR LF pair is one line break. A very long text is shortened first.
QString MessageLines(const std::string& text) {
  QString lines = MessageText(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\r', u'\n');
  return lines;
}

QScreen* ScreenFor(const QWidget* owner) {
  if (owner && owner->screen()) return owner->screen();
  return QGuiApplication::primaryScreen();
}

// The message box; lives on ShowMessage's stack and owns its label and button. Centres itself
// on the screen once its size is final, as it is shown.
class MessageDialog : public QDialog {
 public:
  MessageDialog(QWidget* owner, const QRect& screen) : QDialog(owner), screen_(screen) {}

 protected:
  void showEvent(QShowEvent* event) override {
    if (layout()) layout()->activate();
    // move() places the frame: centre the frame's rectangle.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect outer = rect().marginsAdded(frame);
    move(screen_.center() - outer.center() + outer.topLeft());
    QDialog::showEvent(event);
  }

 private:
  QRect screen_;
};

}  // namespace

void ShowMessage(const std::string& text) {
  ModalScope scope;
  const QRect screen = ScreenFor(scope.Owner())->availableGeometry();
  MessageDialog dialog(scope.Owner(), screen);
  dialog.setWindowTitle(QString::fromStdString(Application ? Application->Title() : ""));
  dialog.setWindowModality(Qt::ApplicationModal);

  auto* label = new QLabel(&dialog);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setText(MessageLines(text));
  // As wide as the longest line, wrapped beyond half the screen's width.
  const QFontMetrics metrics(label->font());
  int widest = 0;
  for (const QString& line : label->text().split(u'\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  label->setFixedWidth(std::max(1, std::min(widest + 2, screen.width() / 2)));

  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setDefault(true);  // Enter; Esc rejects any QDialog, so OK is the cancel button too
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(&dialog);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(label);
  layout->addLayout(buttons);

  ok->setFocus();
  scope.Watch(&dialog);
  dialog.exec();
}
