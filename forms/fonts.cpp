#include "forms/fonts.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

struct FaceSubstitute {
  const char* declared;
  const char* installed;
};

// Faces the windows are declared with that this system serves by metric-alike families with
// full Cyrillic, so each text renders in one face.
constexpr FaceSubstitute kSubstitutes[] = {
    {"Bookman Old Style", "URW Bookman"},
    {"MS Sans Serif", "DejaVu Sans"},
};

void SetAllGroups(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  for (auto group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, role, colour);
}

}  // namespace

QString FontFamily(const std::string& name) {
  for (const auto& substitute : kSubstitutes)
    if (name == substitute.declared) return QString::fromLatin1(substitute.installed);
  return QString::fromStdString(name);
}

QFont ToQFont(const TFont& font) {
  QFont result(FontFamily(font.Name));
  if (font.Height > 0) result.setPixelSize(font.Height);
  result.setBold(font.Style & fsBold);
  result.setItalic(font.Style & fsItalic);
  result.setUnderline(font.Style & fsUnderline);
  return result;
}

QColor ToQColor(TColor colour) {
  const QPalette palette = QApplication::palette();
  switch (colour) {
    case TColor::clBtnFace:
      return palette.color(QPalette::Button);
    case TColor::clWindow:
      return palette.color(QPalette::Base);
    case TColor::clWindowText:
      return palette.color(QPalette::WindowText);
    case TColor::clNavy:
      return QColor(0x00, 0x00, 0x80);
  }
  return palette.color(QPalette::WindowText);
}

void ApplyFont(QWidget* widget, const TFont& font) {
  widget->setFont(ToQFont(font));
  QPalette palette = widget->palette();
  const QColor colour = ToQColor(font.Color);
  // Disabled text keeps the style's grey.
  for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    SetAllGroups(palette, role, colour);
  widget->setPalette(palette);
}

void ApplyBackground(QWidget* widget, TColor colour) {
  QPalette palette = widget->palette();
  const QColor background = ToQColor(colour);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Window, background);
  widget->setPalette(palette);
}
