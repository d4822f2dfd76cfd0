#include "forms/fonts.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

struct FaceSubstitute {
  const char* declared;
  const char* installed;
  const char* preferred;  // the same family in its OpenType files, where a Type 1 copy exists
};

// Faces the windows are declared with that this system serves by metric-alike families with
// full Cyrillic, so each text renders in one face.
constexpr FaceSubstitute kSubstitutes[] = {
    {"Bookman Old Style", "URW Bookman", "URW Bookman [UKWN]"},
    {"MS Sans Serif", "DejaVu Sans", nullptr},
    {"Courier New", "DejaVu Sans Mono", nullptr},
};

const FaceSubstitute* SubstituteFor(const std::string& name) {
  for (const auto& substitute : kSubstitutes)
    if (name == substitute.declared) return &substitute;
  return nullptr;
}

void SetAllGroups(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  for (auto group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, role, colour);
}

}  // namespace

QString FontFamily(const std::string& name) {
  const FaceSubstitute* substitute = SubstituteFor(name);
  return substitute ? QString::fromLatin1(substitute->installed) : QString::fromStdString(name);
}

QFont ToQFont(const TFont& font) {
  QFont result(FontFamily(font.Name));
  // fonts-urw-base35 installs each face twice, as OpenType and as Type 1 (another foundry);
  // the OpenType files carry the kerning.
  const FaceSubstitute* substitute = SubstituteFor(font.Name);
  if (substitute && substitute->preferred)
    result.setFamilies({QString::fromLatin1(substitute->preferred), FontFamily(font.Name)});
  // Every text renders in its declared face alone: no glyphs borrowed from other fonts. This also
  // spares the start-up the search for fallback fonts.
  result.setStyleStrategy(QFont::NoFontMerging);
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
