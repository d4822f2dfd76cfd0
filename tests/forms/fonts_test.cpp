// Fonts: the declared faces resolve to installed ones that hold every letter of the program's
// Russian texts, so each text renders in one face.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QRawFont>
#include <memory>

#include "forms/form.h"
#include "forms/stdctrls.h"

namespace {

// Every Cyrillic letter the texts may use, and the numero sign.
QString RussianCharacters() {
  QString all;
  for (char16_t c = u'А'; c <= u'я'; ++c) all.append(QChar(c));
  all.append(u'Ё');
  all.append(u'ё');
  all.append(u'№');
  return all;
}

TEST(Fonts, DeclaredFacesResolveToFacesWithEveryRussianLetter) {
  struct Case {
    const char* declared;
    unsigned style;
    const char* family;
  };
  const Case cases[] = {
      {"Bookman Old Style", fsNone, "URW Bookman"},   {"Bookman Old Style", fsBold, "URW Bookman"},
      {"Bookman Old Style", fsItalic, "URW Bookman"}, {"MS Sans Serif", fsNone, "DejaVu Sans"},
      {"MS Sans Serif", fsBold, "DejaVu Sans"},
  };
  TForm form(nullptr);
  const QString russian = RussianCharacters();
  ASSERT_EQ(russian.size(), 67);  // 64 letters А-я, Ё, ё, №
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.declared) + " style " + std::to_string(c.style));
    TFont font{c.declared, 16, TColor::clWindowText, c.style, TFontCharset::RUSSIAN_CHARSET};
    TLabel label(&form, {0, 0, 10, 10, "Деталь", font, -1});
    const QFont qfont = label.Widget()->font();
    const QFontInfo info(qfont);
    // A family installed by more than one foundry is reported with the foundry: "Name [foundry]".
    EXPECT_EQ(info.family().section(" [", 0, 0), c.family);
    EXPECT_EQ(info.pixelSize(), 16);
    EXPECT_EQ(info.bold(), (c.style & fsBold) != 0);
    EXPECT_EQ(info.italic(), (c.style & fsItalic) != 0);
    const QRawFont raw = QRawFont::fromFont(qfont);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName().section(" [", 0, 0), c.family);
    for (QChar ch : russian) EXPECT_TRUE(raw.supportsCharacter(ch)) << QString(ch).toStdString();
  }
}

TEST(Fonts, ColourAndUnderlineComeFromTheDeclaration) {
  TForm form(nullptr);
  TFont font{"Bookman Old Style", 20, TColor::clNavy, fsUnderline, TFontCharset::RUSSIAN_CHARSET};
  TLabel label(&form, {0, 0, 10, 10, "Время", font, -1});
  QWidget* widget = label.Widget();
  EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor("#000080"));
  EXPECT_TRUE(widget->font().underline());
  EXPECT_EQ(widget->font().pixelSize(), 20);
  EXPECT_EQ(label.Font().Name, "Bookman Old Style");

  TButton button(&form, {0, 0, 10, 10, "Пуск", TFont{}, 0});
  EXPECT_EQ(button.Widget()->palette().color(QPalette::ButtonText),
            QApplication::palette().color(QPalette::WindowText));
  EXPECT_EQ(QFontInfo(button.Widget()->font()).family(), "DejaVu Sans");
  EXPECT_EQ(QFontInfo(label.Widget()->font()).family(), "URW Bookman [UKWN]");  // OpenType
  EXPECT_EQ(QFontInfo(form.Widget()->font()).family(), "DejaVu Sans");
}

}  // namespace
