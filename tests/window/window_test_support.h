// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application_setup.h"
#include "car_editor_window.h"
#include "dialogs.h"

namespace qvtest {

enum class MessageKind { kInformation, kError, kQuestion };

struct ShownMessage {
  QString title;
  QString text;
  MessageKind kind;
};

// Answers the file dialogs from queues and records every modal step the window
// takes. A dialog with no answer queued counts as unexpected and is cancelled.
class ScriptedDialogs : public qv::Dialogs {
 public:
  void Information(const QString& title, const QString& text) override;
  void Error(const QString& title, const QString& text) override;
  std::optional<QString> OpenFile(const qv::FileDialogSettings& dialog) override;
  std::optional<QString> SaveFile(const qv::FileDialogSettings& dialog) override;
  // Answers from `answers`; none queued counts as unexpected and cancels.
  qv::Answer Ask(const QString& title, const qv::Question& question) override;

  QStringList Texts() const;  // the texts of every message shown, in order

  QQueue<std::optional<QString>> openAnswers;
  QQueue<std::optional<QString>> saveAnswers;
  QList<qv::FileDialogSettings> openRequests;
  QList<qv::FileDialogSettings> saveRequests;
  QList<ShownMessage> messages;
  QQueue<qv::Answer> answers;
  QList<qv::Question> questions;
  // Runs as a question is asked.
  std::function<void()> onQuestion;
  int unexpectedDialogs = 0;
  // Runs as a file dialog opens, to look at the window at that moment.
  std::function<void()> onFileDialog;
};

// One test's world: a fresh working directory, entered before the window is
// created, and left (and removed) afterwards.
class WindowFixture {
 public:
  WindowFixture();
  ~WindowFixture();

  // Creates the window (its start-up runs in there).
  qv::CarEditorWindow& Open();
  // Creates it if needed, shows it and waits until it is the active window.
  qv::CarEditorWindow& Show();
  qv::CarEditorWindow& form() { return *form_; }

  template <class T>
  T* Find(const QString& name) const {
    return form_->findChild<T*>(name);
  }
  QString Text(const QString& editName) const;   // a text field's car text, held or shown
  int Position(const QString& parameter) const;  // TrackBar_<parameter>'s value
  QString TopSpeed() const;
  QList<bool> Flags() const;                     // the three antislide check boxes
  std::vector<std::string> Description() const;  // Memo_Description's lines, held or shown
  // Selects the car choice and clicks Load Car.
  void LoadChoice(int index);
  void Click(const QString& widgetName);

  QString Path(const QString& relative) const;  // inside the working directory
  bool ok() const { return dir_.isValid(); }

  ScriptedDialogs dialogs;

 private:
  QTemporaryDir dir_;
  QString previousDir_;
  std::unique_ptr<qv::CarEditorWindow> form_;
};

// Types `text` into `widget` key by key; unlike QTest::keyClicks it also types
// characters outside ASCII.
void TypeText(QWidget* widget, const QString& text);
// Puts `text` into the text field `editName` the way a user would and leaves it
// with Tab.
void TypeAndTab(WindowFixture& f, const QString& editName, const QString& text);

// A car file as Save Car writes it: Glannet's parameters with antislide 2, under
// another name and description, with a fixed date line.
QByteArray SavedCarFile(const QByteArray& name, const QList<QByteArray>& description);

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// The bytes without their CRLF-ended line number `line` (1-based), for comparing
// files apart from the time they were written.
QByteArray WithoutLine(const QByteArray& bytes, int line);

// The locale and time zone the window tests run under, whatever the machine has.
void PinEnvironment();

}  // namespace qvtest

// The application is set up as the editor sets it up (its icon is the window's).
#define QV_WINDOW_TEST_MAIN(TestClass)      \
  int main(int argc, char* argv[]) {        \
    qvtest::PinEnvironment();               \
    QApplication app(argc, argv);           \
    qv::SetUpApplication();                 \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }
