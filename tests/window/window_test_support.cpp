/*
 * Holds the helpers behind the window tests. ScriptedDialogs shows nothing: it records every
 * message and file dialog request and answers file dialogs from queues. WindowFixture enters a
 * temporary directory, creates its window on demand, and destroys that window before returning to
 * the previous directory. The free functions type text key by key, read and write files, drop one
 * CRLF line, and pin the locale, time zone and Qt platform.
 */
#include "window_test_support.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <cstdlib>

#include "car_text_box.h"
#include "car_text_field.h"
#include "cp1252.h"

namespace qvtest {

void ScriptedDialogs::Information(const QString& title, const QString& text) {
  messages.append({title, text, MessageKind::Information});
}

void ScriptedDialogs::Error(const QString& title, const QString& text) {
  messages.append({title, text, MessageKind::Error});
}

// onFileDialog runs before an answer is taken, so a test sees the window while the dialog is open.
// A queued nullopt cancels without counting as unexpected.
std::optional<QString> ScriptedDialogs::OpenFile(const qv::FileDialogSettings& dialog) {
  openRequests.append(dialog);
  if (onFileDialog) onFileDialog();
  if (openAnswers.isEmpty()) {
    ++unexpectedDialogs;
    return std::nullopt;
  }
  return openAnswers.dequeue();
}

std::optional<QString> ScriptedDialogs::SaveFile(const qv::FileDialogSettings& dialog) {
  saveRequests.append(dialog);
  if (onFileDialog) onFileDialog();
  if (saveAnswers.isEmpty()) {
    ++unexpectedDialogs;
    return std::nullopt;
  }
  return saveAnswers.dequeue();
}

QStringList ScriptedDialogs::Texts() const {
  QStringList texts;
  for (const ShownMessage& m : messages) texts << m.text;
  return texts;
}

// The previous directory is taken before the switch. If the temporary directory is invalid, the
// tests stay where they are, and ok() reports it.
WindowFixture::WindowFixture() : previousDir_(QDir::currentPath()) {
  if (dir_.isValid()) QDir::setCurrent(dir_.path());
}

// The window is destroyed while the temporary directory is still current. The directory itself is
// removed afterwards, when the QTemporaryDir member is destroyed.
WindowFixture::~WindowFixture() {
  form_.reset();
  QDir::setCurrent(previousDir_);
}

qv::TForm1& WindowFixture::Open() {
  if (!form_) form_ = std::make_unique<qv::TForm1>(dialogs);
  return *form_;
}

qv::TForm1& WindowFixture::Show() {
  Open();
  form_->show();
  form_->activateWindow();
  // A window that never becomes active only gives a warning, and the test goes on.
  if (!QTest::qWaitForWindowActive(form_.get())) qWarning("the window did not become active");
  return *form_;
}

QString WindowFixture::Text(const QString& editName) const {
  const auto* edit = Find<qv::CarTextField>(editName);
  // A missing field yields "<no Edit_x>", so a comparison fails and shows the name instead of
  // dereferencing null.
  return edit ? qv::Cp1252ToQString(edit->CarText()) : QStringLiteral("<no %1>").arg(editName);
}

int WindowFixture::Position(const QString& parameter) const {
  const auto* bar = Find<QSlider>(QStringLiteral("TrackBar_") + parameter);
  return bar ? bar->value() : -1;
}

QList<bool> WindowFixture::Flags() const {
  QList<bool> flags;
  for (int i = 1; i <= 3; ++i) {
    flags << Find<QCheckBox>(QStringLiteral("CheckBox_antislide_%1").arg(i))->isChecked();
  }
  return flags;
}

std::vector<std::string> WindowFixture::Description() const {
  return Find<qv::CarTextBox>("Memo_Description")->Lines();
}

QString WindowFixture::TopSpeed() const { return Find<QLabel>("Label_TopSpeed")->text(); }

void WindowFixture::LoadChoice(int index) {
  Find<QRadioButton>(QStringLiteral("RadioGroup_Car_Item%1").arg(index))->setChecked(true);
  Click("Button_Load");
}

void WindowFixture::Click(const QString& widgetName) {
  QTest::mouseClick(Find<QWidget>(widgetName), Qt::LeftButton);
}

QString WindowFixture::Path(const QString& relative) const { return dir_.filePath(relative); }

// ASCII goes through keyClick. Other characters go as a Key_unknown event that carries the
// character as its text.
void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot read>");
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QByteArray WithoutLine(const QByteArray& bytes, int line) {
  qsizetype start = 0;
  for (int i = 1; i < line && start >= 0; ++i) {
    start = bytes.indexOf("\r\n", start);
    if (start >= 0) start += 2;
  }
  if (start < 0) return bytes;
  const qsizetype end = bytes.indexOf("\r\n", start);
  return end < 0 ? bytes.left(start) : bytes.left(start) + bytes.mid(end + 2);
}

void PinEnvironment() {
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("TZ", "UTC", 1);
  // The offscreen platform is chosen only if no platform was set, so the tests run without a
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace qvtest
