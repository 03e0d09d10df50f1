// Texts too long to edit: a loaded name or description beyond its control's
// capacity is held byte for byte behind a read-only notice, saved back unchanged,
// and discarded by Delete or by loading another car.
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolTip>

#include "../sanitized_build.h"
#include "car_text_box.h"
#include "car_text_field.h"
#include "cp1252_input.h"
#include "held_text.h"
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
    const QString shown = field ? field->text() : box->toPlainText();
    const qsizetype characters = field ? name.size() : (description.join("\n").size());
    QCOMPARE(shown == qv::HeldNotice(size_t(characters)), held);
    if (held && field) QCOMPARE(field->cursorPosition(), 0);  // the notice shows from its start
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
