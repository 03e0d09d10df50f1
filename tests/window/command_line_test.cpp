// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's command line: what it asks for, and that --help, --version and
// usage errors end the program before any window, without a display.
#include "command_line.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

using Action = qv::EditorCommand::Action;
// QTest data columns need a registered metatype, so Action can be stored in one.
Q_DECLARE_METATYPE(Action)

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void parse_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");
    // The file column is "" wherever the command carries no file; the help row keeps its file,
    // a.car, while usage errors keep none.
    QTest::newRow("nothing") << QStringList{} << Action::kRun << "";
    QTest::newRow("a car") << QStringList{"a.car"} << Action::kRun << "a.car";
    QTest::newRow("any name") << QStringList{"notes.txt"} << Action::kRun << "notes.txt";
    // After "--" every argument is a file name, even one that starts with a dash or spells an
    // option.
    QTest::newRow("after --") << QStringList{"--", "-odd.car"} << Action::kRun << "-odd.car";
    // Qt's own options, with the value that follows them, are skipped and not taken as the file.
    QTest::newRow("Qt's options pass")
        << QStringList{"-style", "Windows", "a.car", "--reverse"} << Action::kRun << "a.car";
    QTest::newRow("Qt option with =") << QStringList{"--platform=offscreen"} << Action::kRun << "";
    QTest::newRow("help") << QStringList{"a.car", "--help"} << Action::kHelp << "a.car";
    QTest::newRow("version") << QStringList{"--version"} << Action::kVersion << "";
    QTest::newRow("two files") << QStringList{"a.car", "b.car"} << Action::kUsageError << "";
    QTest::newRow("unknown option") << QStringList{"--load", "a.car"} << Action::kUsageError << "";
    QTest::newRow("Qt option without its value")
        << QStringList{"-style"} << Action::kUsageError << "";
    QTest::newRow("--help as a file after --")
        << QStringList{"--", "--help"} << Action::kRun << "--help";
  }

  void parse() {
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(QString, file);
    // argv[0] is the program name, as main receives it. The UTF-8 copies live in bytes, and
    // pointers are taken only after that vector is complete, because growing it could move its
    // elements.
    std::vector<QByteArray> bytes = {"quorvex-car-editor"};
    for (const QString& a : args) bytes.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes) argv.push_back(b.constData());
    const qv::EditorCommand command = qv::ParseEditorCommand(int(argv.size()), argv.data());
    QCOMPARE(command.action, action);
    // value_or("") lets a command with no file compare equal to an empty expected name.
    QCOMPARE(QString::fromStdString(command.file.value_or("")), file);
    // An error text is expected exactly for usage errors and for no other action.
    QCOMPARE(command.error.empty(), action != Action::kUsageError);
  }

  // Run as a real process with no display at all: opening a window would fail.
  void endsBeforeAnyWindow_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // out is a prefix stdout must start with; an empty out means stdout must be empty. err is a
    // part stderr must contain.
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << "quorvex-car-editor " QV_VERSION "\n"
                               << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: "
                            << "";
    QTest::newRow("two files") << QStringList{"a.car", "b.car"} << 2 << ""
                               << "only one car file can be opened";
    QTest::newRow("unknown option") << QStringList{"--open", "a.car"} << 2 << ""
                                    << "unknown option --open";
  }

  void endsBeforeAnyWindow() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir dir;
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display variables and xcb forced, any attempt to open a window fails to connect. A
    // normal exit with the expected code therefore shows the program ended first.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    env.insert("QT_QPA_PLATFORM", "xcb");
    editor.setProcessEnvironment(env);
    // The temporary directory starts empty, so the Cars check at the end sees only what this run
    // created.
    editor.setWorkingDirectory(dir.path());
    editor.start(QV_EDITOR_PATH, args);
    // The process gets up to 20 seconds to finish.
    QVERIFY(editor.waitForFinished(20000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), status);
    const QString stdOut = QString::fromUtf8(editor.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(editor.readAllStandardError());
    if (out.isEmpty()) {
      QCOMPARE(stdOut, QString());
    } else {
      QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
    }
    if (err.isEmpty()) {
      QCOMPARE(stdErr, QString());
    } else {
      // Every usage error must print both its own message and the usage line to stderr.
      QVERIFY2(stdErr.contains(err) && stdErr.contains("Usage: quorvex-car-editor [FILE.car]"),
               qPrintable(stdErr));
    }
    // The window's start would have made the cars folder.
    QVERIFY(!QDir(dir.filePath("Cars")).exists());
  }
};

// The test itself opens no window, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
