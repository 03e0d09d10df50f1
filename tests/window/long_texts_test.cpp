// SPDX-License-Identifier: GPL-3.0-or-later
// Texts too long to edit: a loaded name or description beyond its control's
// capacity is held byte for byte behind a read-only notice, saved back unchanged,
// and discarded by Delete or by loading another car.
#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolTip>

#include "../sanitized_build.h"
#include "car_text_box.h"
#include "car_text_control.h"
#include "car_text_field.h"
#include "storable_input.h"
#include "window_test_support.h"

using qvtest::WindowFixture;

namespace {

constexpr int kField = static_cast<int>(qv::kFieldCapacity);
constexpr int kBox = static_cast<int>(qv::kDescriptionCapacity);

// Loads `file` through Load Car, "Other Car...", and checks both messages came.
void Load(WindowFixture& f, const QByteArray& file) {
  const QString path = f.Path("Cars/long.car");
  qvtest::WriteBytes(path, file);
  f.dialogs.messages.clear();
  f.dialogs.openAnswers.enqueue(path);
  f.LoadChoice(4);
  QCOMPARE(f.dialogs.messages.size(), 2);
}

QByteArray Saved(WindowFixture& f) {
  const QString path = f.Path("Cars/saved.car");
  f.dialogs.saveAnswers.enqueue(path);
  f.Click("Button_Save");
  return qvtest::ReadBytes(path);
}

// What a control shows as its text, to every path that reads it: the clipboard,
// a drag, assistive technology, undo.
QString ShownText(QWidget* control) {
  auto* field = qobject_cast<QLineEdit*>(control);
  return field ? field->text() : qobject_cast<QPlainTextEdit*>(control)->toPlainText();
}

QString AccessibleText(QWidget* control) {
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(control)->textInterface();
  return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

}  // namespace

class LongTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void beyondTheCapacityIsHeldAndSavedUnchanged_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QList<QByteArray>>("description");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("held");
    const QList<QByteArray> shortLines = {"short"};
    QTest::newRow("name at the capacity")
        << QByteArray(kField, 'n') << shortLines << "Edit_Name" << false;
    QTest::newRow("name one beyond")
        << QByteArray(kField + 1, 'n') << shortLines << "Edit_Name" << true;
    // Two lines and their line ends: one more character than the box takes.
    const QByteArray half(kBox / 2 - 1, 'd');
    QTest::newRow("description at the capacity")
        << QByteArray("Car") << QList<QByteArray>{half, half} << "Memo_Description" << false;
    QTest::newRow("description one beyond")
        << QByteArray("Car") << QList<QByteArray>{half, half + "d"} << "Memo_Description" << true;
  }

  void beyondTheCapacityIsHeldAndSavedUnchanged() {
    QFETCH(QByteArray, name);
    QFETCH(QList<QByteArray>, description);
    QFETCH(QString, control);
    QFETCH(bool, held);
    WindowFixture f;
    f.Open();
    const QByteArray file = qvtest::SavedCarFile(name, description);
    Load(f, file);

    auto* field = f.Find<qv::CarTextField>(control);
    auto* box = f.Find<qv::CarTextBox>(control);
    QCOMPARE(field ? field->IsHeld() : box->IsHeld(), held);
    QCOMPARE(field ? field->isReadOnly() : box->isReadOnly(), held);
    // A held text shows as an empty field with the notice as its placeholder.
    const QString placeholder = field ? field->placeholderText() : box->placeholderText();
    const qsizetype characters = field ? name.size() : (description.join("\n").size());
    QCOMPARE(placeholder == qv::HeldNotice(size_t(characters)), held);
    if (held) {
      QCOMPARE(field ? field->toolTip() : box->toolTip(), placeholder);
      QVERIFY(field ? field->text().isEmpty() : box->toPlainText().isEmpty());
    }
    // Whatever is shown, the car holds the file's text and saves it back.
    QCOMPARE(f.Text("Edit_Name").toLatin1(), name);
    QCOMPARE(qvtest::WithoutLine(Saved(f), 3), qvtest::WithoutLine(file, 3));
  }

  void deleteDiscardsAHeldText_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("field") << "Edit_Name";
    QTest::newRow("description") << "Memo_Description";
  }

  void deleteDiscardsAHeldText() {
    QFETCH(QString, control);
    WindowFixture f;
    f.Show();
    Load(f, qvtest::SavedCarFile(QByteArray(kField + 1, 'n'), {QByteArray(kBox, 'd')}));
    QWidget* widget = f.Find<QWidget>(control);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A);  // read-only: typing changes nothing
    QTest::keyClick(widget, Qt::Key_Delete);
    auto* field = qobject_cast<qv::CarTextField*>(widget);
    auto* box = qobject_cast<qv::CarTextBox*>(widget);
    QVERIFY(field ? !field->IsHeld() : !box->IsHeld());
    QTest::keyClick(widget, Qt::Key_B);
    QCOMPARE(field ? field->text() : box->toPlainText(), QStringLiteral("b"));
    const QByteArray saved = Saved(f);
    if (field) {
      QVERIFY(saved.contains("\r\nCar\r\nb\r\n  description 1\r\n    " + QByteArray(kBox, 'd')));
    } else {
      QVERIFY(saved.contains("\r\n  description 1\r\n    b\r\n  antislide"));
    }
  }

  // What the user puts in stops at the field's capacity, and the user is told;
  // QLineEdit alone would cut it without a word.
  void anEditBeyondAFieldsCapacityIsCutAndTold() {
    WindowFixture f;
    f.Show();
    auto* name = f.Find<qv::CarTextField>("Edit_Name");
    name->setFocus();
    name->selectAll();
    QGuiApplication::clipboard()->setText(QString(kField - 3, 'p') +
                                          QString::fromUtf8("\u0142qrstu"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(name->text(), QString(kField - 3, 'p') + "qrs");
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(),
             qv::RefusalText(QString::fromUtf8("\u0142")) + "\n" + qv::FieldFullText());
    QVERIFY(QToolTip::text().contains(QLocale().toString(kField)));
    // Full: a typed key changes nothing but is told too.
    QToolTip::hideText();
    QTest::keyClick(name, Qt::Key_X);
    QCOMPARE(name->text().size(), kField);
    QTRY_COMPARE(QToolTip::text(), qv::FieldFullText());
    // The cut paste is one step of the undo history.
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(name->text(), QStringLiteral("Glannet"));
    // A paste of 10 MB is cut before the field lays out any of it.
    QGuiApplication::clipboard()->setText(QString(10 * 1024 * 1024, 'm'));
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    // Under the sanitizers time measures their bookkeeping.
    if (!kSanitizedBuild) {
      QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed()) + " ms"));
    }
    QCOMPARE(name->text().size(), kField);
  }

  // The notice is presentation only: whatever reads a control's text gets the
  // held text or nothing, never the notice, and a car is never saved with it.
  void theNoticeNeverBecomesTheCarsText_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("name") << "Edit_Name";
    QTest::newRow("description") << "Memo_Description";
  }

  void theNoticeNeverBecomesTheCarsText() {
    QFETCH(QString, control);
    WindowFixture f;
    f.Show();
    const QByteArray name(40000, 'n');
    const QByteArray line(70000, 'd');
    Load(f, qvtest::SavedCarFile(name, {line}));
    QWidget* widget = f.Find<QWidget>(control);
    const QString held = QString::fromLatin1(control == "Edit_Name" ? name : line);
    const auto heldOrNothing = [&](const QString& text) { return text.isEmpty() || text == held; };
    QVERIFY(heldOrNothing(ShownText(widget)));
    QVERIFY(heldOrNothing(AccessibleText(widget)));
    // Assistive technology can put nothing into it either (Qt would let it).
    QAccessible::queryAccessibleInterface(widget)->editableTextInterface()->insertText(0, "in");
    QVERIFY(heldOrNothing(ShownText(widget)));
    // The notice is still there for the user, as tool tip and description.
    QVERIFY(widget->toolTip().startsWith(QStringLiteral("Too long to edit")));
    QCOMPARE(widget->accessibleDescription(), widget->toolTip());

    // Copy and drag take the selection.
    widget->setFocus();
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied == "before" || copied == held);
    auto* field = qobject_cast<QLineEdit*>(widget);
    QVERIFY(
        heldOrNothing(field ? field->selectedText()
                            : qobject_cast<QPlainTextEdit*>(widget)->textCursor().selectedText()));

    // Save Car proposes the name, or nothing, and its message names the file.
    const QString path = f.Path("Cars/saved.car");
    f.dialogs.saveAnswers.enqueue(path);
    f.Click("Button_Save");
    const QString proposed = f.dialogs.saveRequests.last().fileName;
    QVERIFY2(proposed.isEmpty() || proposed == QString::fromLatin1(name) + ".car",
             qPrintable(proposed.left(80)));
    QCOMPARE(f.dialogs.Texts().last(), QStringLiteral("You have saved saved.car succesfully!"));

    // Delete discards the held text; undo brings back the held text or nothing.
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Delete);
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(heldOrNothing(ShownText(widget)));
    const QByteArray saved = Saved(f);
    if (field) {
      QVERIFY(saved.contains("\r\nCar\r\n\r\n  description 1\r\n") ||
              saved.contains("\r\nCar\r\n" + name + "\r\n"));
    } else {
      QVERIFY(saved.contains("  description 0\r\n  antislide") ||
              saved.contains("  description 1\r\n    " + line + "\r\n"));
    }
    QVERIFY(!saved.contains("Too long"));
    QVERIFY(!saved.contains("characters"));
  }

  // A held number in a narrow parameter field must not look like a number.
  void aHeldValueDoesNotLookLikeAValue() {
    WindowFixture f;
    f.Show();
    QByteArray file = qvtest::SavedCarFile("Car", {"short"});
    file.replace("  grip 20\r\n", "  grip " + QByteArray(40000, '7') + "\r\n");
    const QString path = f.Path("Cars/long.car");
    qvtest::WriteBytes(path, file);
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    auto* grip = f.Find<qv::CarTextField>("Edit_grip");
    QVERIFY(grip->IsHeld());
    QVERIFY(grip->isReadOnly());
    const QString shown = grip->text().isEmpty() ? grip->placeholderText() : grip->text();
    QVERIFY2(shown.front().isLetter(), qPrintable(shown));
    QVERIFY(grip->text().isEmpty() || !grip->text().front().isDigit());
    QVERIFY(grip->toolTip().contains(QLocale().toString(40000)));
  }

  void loadingAnotherCarReplacesAHeldText() {
    WindowFixture f;
    f.Open();
    Load(f, qvtest::SavedCarFile(QByteArray(kField + 1, 'n'), {QByteArray(kBox, 'd')}));
    f.LoadChoice(0);
    auto* name = f.Find<qv::CarTextField>("Edit_Name");
    auto* box = f.Find<qv::CarTextBox>("Memo_Description");
    QVERIFY(!name->IsHeld() && !name->isReadOnly());
    QVERIFY(!box->IsHeld() && !box->isReadOnly());
    QCOMPARE(name->text(), QStringLiteral("Tarvik"));
    QVERIFY(name->toolTip().isEmpty());
  }
};

QV_WINDOW_TEST_MAIN(LongTextsTest)
#include "long_texts_test.moc"
