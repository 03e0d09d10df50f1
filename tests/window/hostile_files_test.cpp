// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile files through Load Car, "Other Car...": each loads with the two messages or
// fails in the error box after the first one. What a file holds reaches the fields
// byte for byte and goes back out the same way on Save Car. The big files are loaded
// by a fresh process of this program, whose time and peak memory the test measures.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <cstdio>
#include <cstring>
#include <functional>

#include "../sanitized_build.h"
#include "car_text_box.h"
#include "window_test_support.h"
#include "windows_1252_qstring.h"

extern char** environ;

using qvtest::MessageKind;
using qvtest::WindowFixture;

namespace {

constexpr qint64 kMB = 1024 * 1024;

QStringList DescriptionLines(const WindowFixture& f) {
  QStringList lines;
  for (const std::string& line : f.Description()) {
    lines << qv::Cp1252ToQString(line);
  }
  return lines;
}

QString LoadedMessage(const QString& path) {
  return "You have loaded " + path.mid(path.lastIndexOf('/') + 1) + " succesfully!";
}

// Every byte a line can hold: all but CR, LF and Ctrl-Z.
QByteArray LineBytes() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n' && b != 0x1a) bytes += static_cast<char>(b);
  }
  return bytes;
}

// ---- the big files, loaded in a process of their own ----

// Under AddressSanitizer the sizes measure the sanitizer's own bookkeeping: there
// the big files are only loaded and checked, at the small size.
constexpr bool kMeasured = !kSanitizedBuild;

struct BigCase {
  const char* name;
  // Writes the file of `scale` (1 or 10) and returns its size.
  std::function<qint64(QFile&, int scale)> write;
  // Looks at the window after the load; "" when all is as it should be.
  std::function<QString(const WindowFixture&, int scale)> check;
  // The load fails: the error box follows the first message (a file that is no car
  // gets the box alone), and `check` sees it.
  bool refused = false;
};

qint64 WriteRepeated(QFile& file, const QByteArray& head, qint64 count,
                     const std::function<QByteArray(qint64)>& piece, const QByteArray& tail) {
  QByteArray block = head;
  for (qint64 i = 0; i < count; ++i) {
    block += piece(i);
    if (block.size() >= kMB) {
      file.write(block);
      block.clear();
    }
  }
  file.write(block + tail);
  return file.size();
}

const BigCase kBigCases[] = {
    {"plain",  // 10 or 100 MB of bytes that are no key and no line end
     [](QFile& file, int scale) {
       return WriteRepeated(
           file, "", 10 * 1024 * scale, [](qint64) { return QByteArray(1024, 'x'); }, "");
     },
     [](const WindowFixture& f, int) -> QString {
       if (f.Text("Edit_Name") != "Glannet") return "name changed: " + f.Text("Edit_Name").left(20);
       // No line of a car: refused as no car.
       if (!f.dialogs.messages.back().text.startsWith("big.car is not a car:")) return "loaded";
       return "";
     },
     true},
    {"lines",  // a description of 100,000 or 1,000,000 lines
     [](QFile& file, int scale) {
       return WriteRepeated(
           file, "Car\r\nLong\r\n  description " + QByteArray::number(100000 * scale) + "\r\n",
           100000 * scale, [](qint64 i) { return "    line " + QByteArray::number(i) + "\r\n"; },
           "  grip 7\r\nEnd\r\n");
     },
     [](const WindowFixture& f, int scale) -> QString {
       const std::vector<std::string>& lines = f.Description();
       if (lines.size() != size_t(100000 * scale)) return QString::number(lines.size()) + " lines";
       if (lines.back() != "line " + std::to_string(100000 * scale - 1)) {
         return "last line " + QString::fromStdString(lines.back());
       }
       if (f.Text("Edit_grip") != "7") return "grip " + f.Text("Edit_grip");
       return "";
     }},
    // The largest description count, then 10 or 100 MB of bare CRs: as many empty
    // lines, held behind the notice.
    {"carriage returns",
     [](QFile& file, int scale) {
       return WriteRepeated(
           file, "Car\r\nCR\r\n  description 2147483647\r\n", 10 * 1024 * scale,
           [](qint64) { return QByteArray(1024, '\r'); }, "");
     },
     [](const WindowFixture& f, int scale) -> QString {
       const auto* box = f.Find<qv::CarTextBox>("Memo_Description");
       if (!box->IsHeld()) return "the description is not held";
       size_t lines = 0;
       for (const std::string_view line : box->Lines()) {
         if (!line.empty()) return "a line that is not empty";
         ++lines;
       }
       // The box ends with one more empty line, which only ends the one before it.
       if (lines != size_t(10 * scale) * kMB + 1) return QString::number(lines) + " lines";
       return "";
     }},
    // An antislide text of 10 or 100 MB: the error box quotes it.
    {"antislide text",
     [](QFile& file, int scale) {
       return WriteRepeated(
           file, "  antislide ", 10 * 1024 * scale, [](qint64) { return QByteArray(1024, 'a'); },
           "");
     },
     [](const WindowFixture& f, int) -> QString {
       const QString text = f.dialogs.messages.back().text;
       if (f.dialogs.messages.back().kind != MessageKind::kError) return "no error box";
       if (!text.startsWith("'aaaa") ||
           !text.endsWith(QString::fromUtf8("' ist kein gültiger Integerwert."))) {
         return "error box: " + text.left(20) + " ... " + text.right(40);
       }
       return "";
     },
     true},
    // "Car" and a name of 1 or 10 MB without a line end. A 100 MB name loads too, in
    // about 2 s and 330 MB, too slow for every test run.
    {"name",
     [](QFile& file, int scale) {
       return WriteRepeated(
           file, "Car\r\n", 1024 * scale,
           [](qint64 i) { return QByteArray(1024, char('a' + i % 26)); }, "");
     },
     [](const WindowFixture& f, int scale) -> QString {
       const QString name = f.Text("Edit_Name");
       if (name.size() != scale * kMB) return QString::number(name.size()) + " characters";
       if (name.front() != 'a' || name.back() != QChar('a' + (scale * 1024 - 1) % 26)) {
         return "other characters";
       }
       return "";
     }},
};

// The child: loads the file through the window and prints "OK" or what is wrong.
int LoadInThisProcess(int argc, char** argv) {
  qvtest::PinEnvironment();
  QApplication app(argc, argv);
  const QByteArray name = argv[2];
  const QString path = QString::fromLocal8Bit(argv[3]);
  const int scale = atoi(argv[4]);
  QString failure = "no such case";
  for (const BigCase& c : kBigCases) {
    if (name != c.name) continue;
    WindowFixture f;
    f.Open();
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    const QStringList want = {"Program is trying to load now..." + path, LoadedMessage(path)};
    const QStringList texts = f.dialogs.Texts();
    // A third message may tell what the reader passed over. A file that is no car
    // is refused before the first message.
    const bool noCar = texts.size() == 1 && texts[0].contains(" is not a car:");
    const bool asWanted = c.refused ? noCar || (texts.size() == 2 && texts[0] == want[0])
                                    : texts.mid(0, 2) == want && texts.size() <= 3;
    failure = asWanted ? c.check(f, scale) : "messages: " + texts.join(" | ").left(300);
  }
  std::printf("%s", failure.isEmpty() ? "OK" : qPrintable(failure));
  return 0;
}

struct Measured {
  QString output;
  double cpuSeconds = 0;
  qint64 peakBytes = 0;
};

// Runs this program as the child above and measures it.
Measured LoadInAChild(const char* name, const QString& path, int scale) {
  int channel[2];
  if (pipe(channel) != 0) return {"pipe failed"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  const QByteArray pathBytes = path.toLocal8Bit();
  const QByteArray scaleText = QByteArray::number(scale);
  char* args[] = {const_cast<char*>("hostile_files_test"),
                  const_cast<char*>("--load-child"),
                  const_cast<char*>(name),
                  const_cast<char*>(pathBytes.constData()),
                  const_cast<char*>(scaleText.constData()),
                  nullptr};
  pid_t child;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  Measured m;
  if (spawned != 0) {
    close(channel[0]);
    m.output = QString("spawn failed: ") + std::strerror(spawned);
    return m;
  }
  char buffer[4096];
  QByteArray output;
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(channel[0]);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  m.output = QString::fromLocal8Bit(output);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) m.output += " (the child failed)";
  m.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  m.peakBytes = qint64(usage.ru_maxrss) * 1024;
  return m;
}

}  // namespace

class HostileFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void smallFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");       // Edit_Name afterwards
    QTest::addColumn<QString>("grip");       // Edit_grip afterwards
    QTest::addColumn<QStringList>("lines");  // the description afterwards
    const QString glannet = "Glannet";
    const QString glannetGrip = "20";
    const QStringList glannetLines = {};  // filled in by the test from the start-up car
    QTest::newRow("0 bytes") << QByteArray() << glannet << glannetGrip << glannetLines;
    QTest::newRow("CR-only line ends")
        << QByteArray("Car\rSpeedy\r  grip 7\rEnd\r  weight 9\r") << "Speedy"
        << "7" << glannetLines;
    QTest::newRow("LF-only line ends")
        << QByteArray("Car\nSpeedy\n  grip 7\nEnd\n  weight 9\n") << "Speedy"
        << "7" << glannetLines;
    QTest::newRow("a Ctrl-Z in the middle")
        << QByteArray("Car\r\nA\r\n  grip 1\x1a\r\n  grip 5\r\nEnd\r\n") << "A"
        << "1" << glannetLines;
    QTest::newRow("count 2147483647 with three lines")
        << QByteArray("  description 2147483647\r\n    a\r\n    b\r\n    c\r\n") << glannet
        << glannetGrip << QStringList{"a", "b", "c"};
    QTest::newRow("count $7FFFFFFF with three lines")
        << QByteArray("  description $7FFFFFFF\r\n    a\r\n    b\r\n    c") << glannet
        << glannetGrip << QStringList{"a", "b", "c"};
    QTest::newRow("every byte value in order: no line with a key") << [] {
      QByteArray all;
      for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
      return all;
    }() << glannet << glannetGrip << glannetLines;
  }

  void smallFiles() {
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, grip);
    QFETCH(QStringList, lines);
    WindowFixture f;
    f.Open();
    if (lines.isEmpty()) lines = DescriptionLines(f);
    const QString path = f.Path("Cars/hostile.car");
    qvtest::WriteBytes(path, file);
    const QList<bool> flags = f.Flags();
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    QCOMPARE(f.Text("Edit_Name"), name);
    QCOMPARE(f.Text("Edit_grip"), grip);
    QCOMPARE(DescriptionLines(f), lines);
    QStringList texts = f.dialogs.Texts();
    // A file with no line of a car is refused before anything else is said, and the
    // car, flags included, kept.
    if (texts.value(0).startsWith("hostile.car is not a car:")) {
      QCOMPARE(texts.size(), 1);
      QCOMPARE(f.Flags(), flags);
      QVERIFY(file.isEmpty() || !file.contains("Car"));
      return;
    }
    QCOMPARE(texts.value(0), "Program is trying to load now..." + path);
    QCOMPARE(texts.value(1), LoadedMessage(path));
    // What the reader passed over is told after, in one more message.
    if (texts.size() == 3) {
      QVERIFY(texts[2].startsWith("Loading hostile.car passed over what follows;"));
    }
    QCOMPARE(texts.size(), name == "Speedy" ? 3 : texts.size());
    QCOMPARE(f.Flags(), QList<bool>({false, false, false}));
  }

  // NUL and every other byte a line can hold go into the fields and back out on
  // Save Car unchanged.
  void everyByteGoesInAndOutUnchanged() {
    WindowFixture f;
    f.Open();
    const QByteArray bytes = LineBytes();
    const QByteArray file = "Car\r\n" + bytes + "\r\n  description 1\r\n    " + bytes +
                            "\r\n  mask " + QByteArray("\0m", 2) + " 1 2 3 4\r\n  enginesample " +
                            bytes + "\r\nEnd\r\n";
    const QString path = f.Path("Cars/bytes.car");
    qvtest::WriteBytes(path, file);
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    QCOMPARE(f.dialogs.messages.size(), 2);
    QCOMPARE(f.Text("Edit_Name"), qv::Cp1252ToQString(bytes.toStdString()));
    QCOMPARE(f.Text("Edit_mask").size(), 2);

    const QString saved = f.Path("Cars/saved.car");
    f.dialogs.saveAnswers.enqueue(saved);
    f.Click("Button_Save");
    QCOMPARE(f.dialogs.messages.size(), 3);
    QCOMPARE(f.dialogs.messages[2].kind, MessageKind::kInformation);
    const QByteArray written = qvtest::ReadBytes(saved);
    QVERIFY(
        written.contains("\r\nCar\r\n" + bytes + "\r\n  description 1\r\n    " + bytes + "\r\n"));
    QVERIFY(written.contains("\r\n  mask " + QByteArray("\0m", 2) + " 1 2 3 4\r\n"));
    QVERIFY(written.contains("\r\n  enginesample " + bytes + "\r\nEnd\r\n"));
  }

  // A count with a NUL byte: the error box quotes the whole rest of the line.
  void failureQuotesTextWithNulBytes() {
    WindowFixture f;
    f.Open();
    const QString path = f.Path("Cars/nul.car");
    qvtest::WriteBytes(path, QByteArray("Car\r\nNul\r\n  description 1\0 2\r\nEnd\r\n", 35));
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    QCOMPARE(f.dialogs.messages.size(), 2);
    QCOMPARE(f.dialogs.messages[1].kind, MessageKind::kError);
    QCOMPARE(f.dialogs.messages[1].text,
             QString("'1") + QChar(0) + QString::fromUtf8(" 2' ist kein gültiger Integerwert."));
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Nul"));
    QVERIFY(DescriptionLines(f).join("").isEmpty());
  }

  void whatIsNoFileFailsInTheErrorBox_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder in place of the file")
        << "folder" << QString::fromUtf8("Dateizugriff verweigert.");
    QTest::newRow("a file that vanishes after the dialog") << "vanishes"
                                                           << "Datei nicht gefunden.";
  }

  void whatIsNoFileFailsInTheErrorBox() {
    QFETCH(QString, what);
    QFETCH(QString, message);
    WindowFixture f;
    f.Open();
    f.LoadChoice(0);  // Tarvik, with two antislide flags set
    const QString path = f.Path("Cars/victim.car");
    if (what == "folder") {
      QVERIFY(QDir().mkpath(path));
    } else {
      qvtest::WriteBytes(path, "Car\r\nGone\r\nEnd\r\n");
      f.dialogs.onFileDialog = [path] { QFile::remove(path); };
    }
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    QCOMPARE(f.dialogs.Texts(), QStringList({"Program is trying to load now..." + path, message}));
    QCOMPARE(f.dialogs.messages[1].kind, MessageKind::kError);
    QCOMPARE(f.Flags(), QList<bool>({false, false, false}));
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Tarvik"));
  }

  void bigFiles_data() {
    QTest::addColumn<QByteArray>("name");
    for (const BigCase& c : kBigCases) QTest::newRow(c.name) << QByteArray(c.name);
  }

  void bigFiles() {
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("big.car");
    Measured runs[2];
    qint64 sizes[2] = {0, 0};
    for (int big = 0; big < (kMeasured ? 2 : 1); ++big) {
      const int scale = big ? 10 : 1;
      {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const BigCase& c : kBigCases) {
          if (name == c.name) sizes[big] = c.write(file, scale);
        }
      }
      runs[big] = LoadInAChild(name.constData(), path, scale);
      QFile::remove(path);
      qInfo("%s, %.1f MB: %.2f s CPU, peak %.0f MB", name.constData(), sizes[big] / double(kMB),
            runs[big].cpuSeconds, runs[big].peakBytes / double(kMB));
      QCOMPARE(runs[big].output, QStringLiteral("OK"));
    }
    if (!kMeasured) return;
    // Time per MB of the big file within twice that of the small one; half a second
    // more for the start of a Qt program, which both runs pay.
    const double linear = runs[0].cpuSeconds * sizes[1] / sizes[0];
    QVERIFY2(runs[1].cpuSeconds < 2 * linear + 0.5, "time grows faster than the file");
    QVERIFY2(runs[1].peakBytes < 3 * sizes[1] + 50 * kMB,
             qPrintable(QStringLiteral("%1 MB for a file of %2 MB")
                            .arg(runs[1].peakBytes / kMB)
                            .arg(sizes[1] / kMB)));
  }
};

int main(int argc, char* argv[]) {
  if (argc == 5 && std::strcmp(argv[1], "--load-child") == 0) return LoadInThisProcess(argc, argv);
  qvtest::PinEnvironment();
  QApplication app(argc, argv);
  HostileFilesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "hostile_files_test.moc"
