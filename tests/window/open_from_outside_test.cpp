// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a car from outside the window: a path from the command line and a file
// dropped on the window load as Load Car loads the file its open dialog returns.
#include <QAbstractScrollArea>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>

#include "window_test_support.h"

using qvtest::MessageKind;
using qvtest::WindowFixture;

namespace {

const QByteArray kSpeedy = "Car\r\nSpeedy\r\n  viscosity 0.5\r\n  grip 7\r\nEnd\r\n";

QStringList LoadMessages(const QString& fullPath) {
  return {"Program is trying to load now..." + fullPath,
          "You have loaded " + QFileInfo(fullPath).fileName() + " succesfully!"};
}

// Sends a drag of `data` over `target` and, when `drop`, drops it; returns
// whether the drag was accepted.
bool Drag(QWidget* target, const QMimeData& data, bool drop) {
  const QPoint at(5, 5);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  if (!move.isAccepted()) return false;
  if (!drop) return true;
  QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
  return dropped.isAccepted();
}

// As file managers offer it: the files' addresses, and their paths as text.
QMimeData* Files(const QStringList& paths) {
  auto* data = new QMimeData;
  data->setText(paths.join(u'\n'));
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  return data;
}

}  // namespace

class OpenFromOutsideTest : public QObject {
  Q_OBJECT

 private slots:
  void pathLoadsWithBothMessagesAndTheLeavePass() {
    WindowFixture f;
    f.Open();
    qvtest::WriteBytes(f.Path("Cars/speedy.car"), kSpeedy);
    const QString full = QDir::current().absoluteFilePath("Cars/speedy.car");
    f.form().openCarFile("Cars/../Cars/speedy.car");  // as typed in a terminal
    QCOMPARE(f.dialogs.Texts(), LoadMessages(full));
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Speedy"));
    QCOMPARE(f.Text("Edit_viscosity"), QStringLiteral("0,5"));  // the leave pass ran
    QCOMPARE(f.Position("viscosity"), 10);
    QVERIFY(f.Find<QRadioButton>("RadioGroup_Car_Item4")->isChecked());
    // The open dialog offers that file next time.
    f.Click("Button_Load");
    QCOMPARE(f.dialogs.openRequests.size(), 1);
    QCOMPARE(f.dialogs.openRequests[0].fileName, full);
  }

  void missingPathShowsTheErrorBoxAndKeepsGlannet() {
    WindowFixture f;
    f.Open();
    const QString full = QDir::current().absoluteFilePath("missing.car");
    f.form().openCarFile(full);
    QCOMPARE(f.dialogs.Texts(),
             QStringList({"Program is trying to load now..." + full, "Datei nicht gefunden."}));
    QCOMPARE(f.dialogs.messages[1].kind, MessageKind::kError);
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Glannet"));
  }

  void droppedFileLoads_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("on a group box") << "GroupBox_Options";
    QTest::newRow("on a text field") << "Edit_Author";
    QTest::newRow("on the description") << "Memo_Description";
  }

  void droppedFileLoads() {
    QFETCH(QString, target);
    WindowFixture f;
    f.Show();
    qvtest::WriteBytes(f.Path("Cars/speedy.car"), kSpeedy);
    QWidget* widget = f.Find<QWidget>(target);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) widget = area->viewport();
    const std::unique_ptr<QMimeData> data(Files({f.Path("Cars/speedy.car")}));
    QVERIFY(Drag(widget, *data, true));
    QTRY_COMPARE(f.dialogs.Texts(), LoadMessages(f.Path("Cars/speedy.car")));
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Speedy"));
    QCOMPARE(f.Text("Edit_Author"), QStringLiteral("Unknown"));  // no path typed into it
    QCOMPARE(f.Text("Edit_viscosity"), QStringLiteral("0,5"));
  }

  // A file in which the reader finds no line of a car is refused, whichever way it
  // comes, with an error box naming it; the car stays as it was, flags included.
  void whatIsNoCarIsNotLoaded_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x20\0\0\0\x20\x08\x06", 24);
    QByteArray random;
    for (int i = 0; i < 4096; ++i) random += char((i * 7919 + 13) % 251);
    for (const char* way : {"dialog", "drop", "argument"}) {
      QTest::addRow("%s, a picture", way) << way << png;
      QTest::addRow("%s, an empty file", way) << way << QByteArray();
      QTest::addRow("%s, random bytes", way) << way << random;
    }
  }
  // Nothing of such a file would be loaded, so an edited car is not at stake: no
  // question, no "trying to load", only the refusal, and the edit stays.
  void whatIsNoCarIsNotLoaded() {
    QFETCH(QString, way);
    QFETCH(QByteArray, bytes);
    WindowFixture f;
    f.Show();
    const QString path = f.Path("Cars/picture.png");
    qvtest::WriteBytes(path, bytes);
    const QList<bool> flags = f.Flags();
    f.Find<QLineEdit>("Edit_Name")->setText("Speedy");
    QVERIFY(f.form().isModified());
    if (way == "dialog") {
      f.dialogs.openAnswers.enqueue(path);
      f.LoadChoice(4);
    } else if (way == "drop") {
      const std::unique_ptr<QMimeData> data(Files({path}));
      QVERIFY(Drag(f.Find<QWidget>("GroupBox_Create"), *data, true));
      QTRY_COMPARE(f.dialogs.messages.size(), 1);
    } else {
      f.form().openCarFile(path);
    }
    QCOMPARE(f.dialogs.Texts(),
             QStringList({"picture.png is not a car: none of its lines is a line of a car "
                          "file. The car is left as it was."}));
    QCOMPARE(f.dialogs.messages[0].kind, MessageKind::kError);
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Speedy"));
    QCOMPARE(f.Flags(), flags);
    QVERIFY(f.form().isModified());
  }

  // Two files, or data that is no file, are refused by the drag itself: nothing
  // is loaded and no message comes.
  void otherDragsAreRefused_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("target");
    QTest::newRow("two files on a group box") << "two files"
                                              << "GroupBox_Create";
    QTest::newRow("two files on a text field") << "two files"
                                               << "Edit_Author";
    QTest::newRow("text on a group box") << "text"
                                         << "GroupBox_Create";
    QTest::newRow("a web link on a group box") << "link"
                                               << "GroupBox_Create";
  }

  void otherDragsAreRefused() {
    QFETCH(QString, what);
    QFETCH(QString, target);
    WindowFixture f;
    f.Show();
    qvtest::WriteBytes(f.Path("Cars/a.car"), kSpeedy);
    qvtest::WriteBytes(f.Path("Cars/b.car"), kSpeedy);
    std::unique_ptr<QMimeData> data(new QMimeData);
    if (what == "two files") {
      data.reset(Files({f.Path("Cars/a.car"), f.Path("Cars/b.car")}));
    } else if (what == "text") {
      data->setText(f.Path("Cars/a.car"));
    } else {
      data->setUrls({QUrl("https://example.org/a.car")});
    }
    QVERIFY(!Drag(f.Find<QWidget>(target), *data, false));
    QTest::qWait(20);
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Glannet"));
    QCOMPARE(f.Text("Edit_Author"), QStringLiteral("Unknown"));
  }
};

QV_WINDOW_TEST_MAIN(OpenFromOutsideTest)
#include "open_from_outside_test.moc"
