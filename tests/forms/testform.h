#pragma once
// A small form as the program declares its windows: a label naming the first of two edit boxes,
// and two buttons. Every OnActivate and OnClick is written to a log shared by the test's forms.

#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/stdctrls.h"

using EventLog = std::vector<std::string>;

class TestForm : public TForm {
 public:
  explicit TestForm(TComponent* owner, const std::string& name = "A", EventLog* log = nullptr)
      : TForm(owner), name_(name), log_(log) {
    SetCaption("Окно " + name);
    SetBounds(120, 80, 320, 200);
    TFont bookman{"Bookman Old Style", 16, TColor::clNavy, fsBold, TFontCharset::RUSSIAN_CHARSET};
    TFont plain{"MS Sans Serif", 13, TColor::clWindowText, fsNone, TFontCharset::DEFAULT_CHARSET};
    Label1 = new TLabel(this, {8, 8, 60, 20, "Имя:", bookman, -1});
    Edit1 = new TEdit(this, {80, 8, 120, 24, "", plain, 0});
    Edit2 = new TEdit(this, {80, 40, 120, 24, "", plain, 1});
    Button1 = new TButton(this, {8, 120, 100, 30, "Пуск", bookman, 2});
    Button2 = new TBitBtn(this, {120, 120, 100, 30, "Выход", bookman, 3});
    Label1->SetFocusControl(Edit1);
    OnActivate = [this](TObject*) { Log("activate"); };
    Button1->OnClick = [this](TObject*) { Log("click"); };
    Button2->OnClick = [this](TObject*) { Log("click2"); };
  }

  void Log(const std::string& event) {
    if (log_) log_->push_back(name_ + ":" + event);
  }

  TLabel* Label1;
  TEdit* Edit1;
  TEdit* Edit2;
  TButton* Button1;
  TBitBtn* Button2;

 private:
  std::string name_;
  EventLog* log_;
};
