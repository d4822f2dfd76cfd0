#pragma once
// TApplication: the program's one application object. It owns the forms and every component
// created with it as owner, runs the message loop and shows the errors that handlers raise.

#include <exception>
#include <memory>
#include <string>

#include "forms/object.h"

class Exception;
class TForm;
class QApplication;

class TApplication : public TComponent {
 public:
  // Sets the global Application. One per process.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize();
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // Creates a form of class T, hidden, owned by the application; the first becomes MainForm.
  template <class T>
  void CreateForm(T*& reference) {
    reference = new T(this);
    Created(reference);
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the message loop until the main form closes; returns the
  // process's exit code, 0. On the way out the registered exit hook runs (the data file is
  // written out and closed there, so nothing the user entered is lost).
  int Run();
  void Terminate();
  void SetOnExit(std::function<void()> hook) { onExit_ = std::move(hook); }

  // The default exception display: a modal stop box with the title as caption. A message of more
  // than kMaxMessageCharacters characters is shown shortened (shorttext.h).
  void HandleException(TObject* sender, const std::exception& error);
  void ShowException(const std::exception& error);

  // The form that last was the program's focused window, or null; owned by the activation rule.
  TForm* LastActiveForm() const { return lastActiveForm_; }

 private:
  friend class TForm;
  void Created(TForm* form);
  void FormActivated(TForm* form);  // the activation rule
  void FormDestroyed(TForm* form);

  std::unique_ptr<QApplication> qt_;
  std::string title_;
  TForm* mainForm_ = nullptr;
  TForm* lastActiveForm_ = nullptr;
  std::function<void()> onExit_;
  bool terminated_ = false;  // Terminate was called; Run returns as soon as it can
  bool running_ = false;     // Run's message loop is running
  bool iconWanted_ = false;  // Initialize asked for the icon; Run sets it after the first paint
};

extern TApplication* Application;

// Calls handler(sender) and hands any exception it raises to Application->HandleException, so
// that no exception reaches Qt. Every event handler of the program runs through here.
void Dispatch(const TNotifyEvent& handler, TObject* sender);

// The text the exception display shows: the message, with "." appended when it is not empty
// and its last character's code is greater than that of ".".
std::string ExceptionDisplayText(const std::string& message);
