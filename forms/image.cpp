#include "forms/image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QWidget>

#include "forms/form.h"
#include "forms/savefile.h"

namespace {

// The SVG document drawn at size (its own size when empty); natural gets its own size.
QImage Draw(const QByteArray& svg, QSize size, QSize* natural = nullptr) {
  QBuffer buffer;
  buffer.setData(svg);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "svg");
  const QSize own = reader.size();
  if (natural) *natural = own;
  if (!size.isEmpty() && own.isValid()) reader.setScaledSize(own.scaled(size, Qt::KeepAspectRatio));
  reader.setBackgroundColor(Qt::white);  // a picture is drawn on paper, whatever it leaves clear
  return reader.read();
}

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".png";
}

}  // namespace

// Draws the document when first painted at a size, and keeps that drawing until the size changes.
class ImageWidget : public QWidget {
 public:
  ImageWidget() { setFocusPolicy(Qt::NoFocus); }

  void Load(std::string svg) {
    svg_ = std::move(svg);
    drawn_ = QImage();
    update();
  }
  const std::string& Svg() const { return svg_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (svg_.empty()) return;
    const qreal ratio = devicePixelRatioF();
    const QSize room = (QSizeF(size()) * ratio).toSize();
    const QSize fitted = natural_.isValid() ? natural_.scaled(room, Qt::KeepAspectRatio) : room;
    if (drawn_.isNull() || drawn_.size() != fitted) {
      drawn_ = Draw(QByteArray::fromRawData(svg_.data(), static_cast<qsizetype>(svg_.size())), room,
                    &natural_);
      drawn_.setDevicePixelRatio(ratio);
    }
    if (drawn_.isNull()) return;
    const QSizeF shown = QSizeF(drawn_.size()) / ratio;
    QPainter painter(this);
    painter.drawImage(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                      drawn_);
  }

 private:
  std::string svg_;
  QSize natural_;  // the document's own size, once drawn
  QImage drawn_;
};

namespace {

// A screen reader hears the picture as a graphic under its accessible name, not as an empty
// panel. ImageWidget has no meta-object of its own, so it is asked for under "QWidget".
QAccessibleInterface* ImageFactory(const QString& key, QObject* object) {
  if (key != QLatin1String("QWidget")) return nullptr;
  auto* image = dynamic_cast<ImageWidget*>(object);
  return image != nullptr ? new QAccessibleWidget(image, QAccessible::Graphic) : nullptr;
}

}  // namespace

TImage::TImage(TForm* form, const TControlSpec& spec)
    : TControl(form, new ImageWidget), image_(static_cast<ImageWidget*>(Widget())) {
  static const bool accessible = [] {
    QAccessible::installFactory(ImageFactory);
    return true;
  }();
  (void)accessible;
  Apply(spec);
  SetParent(form);
}

void TImage::LoadSvg(std::string svg) {
  image_->Load(std::move(svg));
}

bool TImage::Empty() const {
  return image_->Svg().empty();
}

void TImage::SaveToFile(const std::string& path) const {
  const std::string& svg = image_->Svg();
  if (svg.empty()) throw EFCreateError("Не удалось сохранить файл «" + path + "»: рисунка нет");
  if (!EndsWithPng(path)) {
    SaveFileReplacing(path, svg);
    return;
  }
  const QImage drawn =
      Draw(QByteArray::fromRawData(svg.data(), static_cast<qsizetype>(svg.size())), QSize());
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (drawn.isNull() || !drawn.save(&buffer, "PNG"))
    throw EFCreateError("Не удалось сохранить файл «" + path + "»: рисунок не удалось нарисовать");
  SaveFileReplacing(path, std::string_view(png.constData(), static_cast<size_t>(png.size())));
}
