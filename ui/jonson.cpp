#include "ui/jonson.h"

#include "core/sysutils.h"
#include "forms/dialogs.h"
#include "ui/fonts.h"
#include "ui/vvod.h"

TForm1* Form1 = nullptr;

namespace {
const char kCountMissing[] =
    "Ошибка ввода данных.\r"
    "Поле \"Количество элементов\"\r"
    "должно быть заполнено!";
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
  SetCaption("Алгоритм Джонсона");
  SetBounds(273, 110, 716, 316);
  SetColor(TColor::clBtnFace);
  SetFont(FormFont());

  const TFont greeting = Bookman(21, TColor::clNavy, fsBold | fsItalic);
  const TFont text = Bookman(16);

  Label1 = new TLabel(this, {.Left = 40,
                             .Top = 16,
                             .Width = 627,
                             .Height = 24,
                             .Caption = "Добро пожаловать в экспериментальную программу",
                             .Font = greeting});
  Label1->SetColor(TColor::clBtnFace);
  Label2 = new TLabel(this, {.Left = 80,
                             .Top = 88,
                             .Width = 606,
                             .Height = 20,
                             .Caption = "Данная программа не является решением какой-либо "
                                        "конкретной задачи, ",
                             .Font = text});
  Label3 = new TLabel(this, {.Left = 80,
                             .Top = 112,
                             .Width = 438,
                             .Height = 20,
                             .Caption = "поэтому введите, пожалуйста исходные данные сами.",
                             .Font = text});
  Label4 = new TLabel(this, {.Left = 16,
                             .Top = 152,
                             .Width = 570,
                             .Height = 20,
                             .Caption = "Количество элементов, которые необходимо обработать "
                                        "(упорядочить)",
                             .Font = text});
  Label5 = new TLabel(this, {.Left = 16,
                             .Top = 176,
                             .Width = 328,
                             .Height = 20,
                             .Caption = "и нажмите на кнопку \"Ввести значения\"",
                             .Font = text});
  Button1 = new TButton(this, {.Left = 176,
                               .Top = 216,
                               .Width = 217,
                               .Height = 49,
                               .Caption = "Ввести значения",
                               .Font = text,
                               .TabOrder = 0});
  Button2 = new TButton(this, {.Left = 576,
                               .Top = 240,
                               .Width = 83,
                               .Height = 25,
                               .Caption = "Выход",
                               .Font = Bookman(16, TColor::clNavy),
                               .TabOrder = 1});
  Label6 = new TLabel(this, {.Left = 40,
                             .Top = 48,
                             .Width = 626,
                             .Height = 24,
                             .Caption = "упорядочивания елементов по алгоритму Джонсона!",
                             .Font = greeting});
  Edit1 = new TEdit(
      this,
      {.Left = 600, .Top = 144, .Width = 89, .Height = 41, .Font = Bookman(24), .TabOrder = 2});

  Label4->SetFocusControl(Edit1);
  Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
  Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
}

// "Ввести значения": an empty field gets a message, a text that is not an integer the conversion
// error; any integer opens the input window, which then starts a new entry.
void TForm1::Button1Click(TObject*) {
  if (Edit1->Text().empty()) {
    ShowMessage(kCountMissing);
    return;
  }
  StrToInt(Edit1->Text());
  Form2->Show();
}

// "Выход": closing the main form ends the program.
void TForm1::Button2Click(TObject*) {
  Close();
}
