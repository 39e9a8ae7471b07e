// Hostile inputs through the whole window: file names that a shell, an option parser, a text
// renderer or the file system's name limit could trip over; inputs and output folders that
// FFmpeg cannot use; an FFmpeg that is gone or cannot run; children that hang, flood or hide.
// Each ends as its own file's result line, the batch goes on with the next file, no child is
// left running and nothing but the asked-for outputs appears in the test's folder.

#include "encoding/ffmpeg_path.h"
#include "support/fake_ffmpeg.h"
#include "support/processes.h"
#include "support/test_limits.h"
#include "support/window_controls.h"
#include "support/window_test_helpers.h"
#include "ui/encoder_window.h"
#include "ui/log_lines.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString OK = QStringLiteral("\u2713");
const QString FAILED = QStringLiteral("\u2717");
const QString NOT_LAUNCHED = QStringLiteral("FFmpeg executable could not be launched.");

// What one job should leave in the log: its input's name, its mark and its output's name.
struct LoggedJob
{
    QString input_name;
    QString mark;
    QString output_name;
};

LoggedJob job(const QString& input_name, const QString& mark)
{
    return {input_name, mark, input_name.left(input_name.lastIndexOf(u'.')) + "_encoded.mp3"};
}

// The messages of the result lines, when the log is exactly that of a batch of these jobs;
// nothing otherwise. Names and messages may hold line breaks, so the log is matched whole.
std::optional<QStringList> logged_messages(const QString& log, const QList<LoggedJob>& jobs)
{
    const auto total = jobs.size();
    const auto text = [](const QString& literal) { return QRegularExpression::escape(literal); };
    QString pattern = "\\A" + text(QStringLiteral("Starting batch encode of %1 file(s)...\n"
                                                  "Note: VP9/WebM encoding can be slow. Please "
                                                  "be patient.")
                                       .arg(total));
    for (qsizetype i = 0; i < total; ++i) {
        const LoggedJob& j = jobs[i];
        pattern += text(QStringLiteral("\n--- Starting file %1/%2: ").arg(i + 1).arg(total)) +
                   text(j.input_name) + text(" ---\n" + j.mark + u' ' + j.output_name + ": ") +
                   "(.*?)" + text(QStringLiteral("\nCompleted %1/%2 files").arg(i + 1).arg(total));
    }
    const QRegularExpression shape(pattern + "\\z", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = shape.match(log);
    if (!match.hasMatch())
        return std::nullopt;
    QStringList messages;
    for (int i = 1; i <= total; ++i)
        messages.append(match.captured(i));
    return messages;
}

bool fully_matches(const QString& pattern, const QString& text)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern),
                                        QRegularExpression::DotMatchesEverythingOption);
    return expression.match(text).hasMatch();
}

// Every entry under a folder with its bytes (a folder as "/"), so that a batch can be shown
// to have added its outputs and nothing else.
QMap<QString, QByteArray> tree(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A named pipe is listed but never opened: reading it would wait for a writer.
        const QByteArray bytes = it.fileInfo().isDir()            ? QByteArray("/")
                                 : !it.fileInfo().isFile()        ? QByteArray("(not a file)")
                                 : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                  : QByteArray("?");
        entries.insert(QDir(folder).relativeFilePath(path), bytes);
    }
    return entries;
}

// A label shows its text as typed when it takes the room of that text set as plain text.
bool shown_literally(const QLabel* label)
{
    QLabel literal;
    literal.setTextFormat(Qt::PlainText);
    literal.setStyleSheet(label->styleSheet());
    literal.setFont(label->font());
    literal.setText(label->text());
    return literal.sizeHint() == label->sizeHint();
}

// File names that a shell, an option parser, a text renderer or a byte limit could trip over;
// the real FFmpeg runs those that it might read as something other than a name.
// A name cannot hold "/", so the markup ones use tags without a closing slash.
void add_odd_name_rows(bool real_ffmpeg_subset)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("output_fits"); // the output name within the 255-byte name limit
    const struct
    {
        const char* tag;
        QString name;
        bool output_fits;
        bool for_real_ffmpeg;
    } rows[] = {
        {"blanks", QStringLiteral("  my song\t(live) .wav"), true, false},
        {"quotes", QStringLiteral("it's a \"quoted\" name.wav"), true, false},
        {"shell", QStringLiteral("$(touch pwned) `touch pwned`; touch pwned &.wav"), true, false},
        {"option -y", QStringLiteral("-y.wav"), true, true},
        {"option -i", QStringLiteral("-i.mp3"), true, false},
        {"protocol prefix", QStringLiteral("pipe:1 concat:a|b.wav"), true, true},
        {"percent signs", QStringLiteral("100% %1 %2 %d %n.wav"), true, true},
        {"newline", QStringLiteral("first line\nsecond line.wav"), true, true},
        {"non-ASCII", QStringLiteral("Ærøskøbing – café 東京.wav"), true, true},
        {"HTML tags", QStringLiteral("<b>bold<b> <i>x.wav"), true, true},
        {"HTML entities", QStringLiteral("&lt;b&gt; &amp; &#65;.wav"), true, false},
        // 121 two-byte letters and "x": the output name is exactly 255 bytes.
        {"output name of 255 bytes", QString(121, u'ø') + "x.wav", true, true},
        // 250 bytes; its output name would be 258, which fails before FFmpeg runs.
        {"name of 250 bytes", QString(123, u'é') + ".wav", false, true},
    };
    for (const auto& row : rows) {
        if (row.for_real_ffmpeg || !real_ffmpeg_subset)
            QTest::newRow(row.tag) << row.name << row.output_fits;
    }
}

} // namespace

class TestHostileInputs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void odd_names_reach_ffmpeg_unchanged_data();
    void odd_names_reach_ffmpeg_unchanged();
    void odd_names_convert_with_real_ffmpeg_data();
    void odd_names_convert_with_real_ffmpeg();
    void unusable_inputs_and_outputs_data();
    void unusable_inputs_and_outputs();
    void ffmpeg_after_start_up_data();
    void ffmpeg_after_start_up();
    void misbehaving_child_data();
    void misbehaving_child();
    void stubborn_child_is_killed_on_cancel();
    void stubborn_child_is_killed_with_the_window();
    void labels_show_names_literally();
    void log_follows_the_bottom_as_append_did();

private:
    QString in(const QString& name) const { return root->filePath(QStringLiteral("in/") + name); }
    // An input that tells the fake ffmpeg what to do.
    QString fake_input(const QString& name, const QString& script) const;
    // Short real sounds made by one run of the real FFmpeg, under any names.
    void make_sounds(const QStringList& names) const;
    bool use_real_ffmpeg();
    QString run_batch(const QStringList& inputs);
    QList<QStringList> recorded_runs() const;
    int launched() const;
    // Any process, the real FFmpeg included, whose command line names the test's folder.
    QStringList processes_on_test_folder() const;
    bool pwned() const;

    std::unique_ptr<QTemporaryDir> root;  // inputs, outputs and the working directory
    std::unique_ptr<QTemporaryDir> books; // the fake's own records, apart from what is checked
    std::unique_ptr<EncoderWindow> window;
    QString real_ffmpeg;
    QString previous_directory;
    QByteArray unnamed_file; // a name that is not UTF-8, which Qt cannot spell
};

void TestHostileInputs::init()
{
    root = std::make_unique<QTemporaryDir>();
    books = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid() && books->isValid());
    QVERIFY(QDir(root->path()).mkdir(QStringLiteral("in")));
    // A shell started by mistake would run `touch pwned` here, where the test looks for it.
    previous_directory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root->path()));
    qputenv("FAKE_FFMPEG_PIDS", books->filePath(QStringLiteral("pids")).toLocal8Bit());
    qputenv("FAKE_FFMPEG_RECORD", books->filePath(QStringLiteral("record")).toLocal8Bit());
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    window = std::make_unique<EncoderWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestHostileInputs::cleanup()
{
    window.reset();
    QVERIFY(no_fake_ffmpeg_alive(books->filePath(QStringLiteral("pids"))));
    QCOMPARE(processes_on_test_folder(), QStringList());
    QVERIFY(!pwned());
    // Qt cannot name that file, so it could not remove it with the folder.
    if (!unnamed_file.isEmpty())
        ::unlink(unnamed_file.constData());
    unnamed_file.clear();
    qunsetenv("FAKE_FFMPEG_PIDS");
    qunsetenv("FAKE_FFMPEG_RECORD");
    QDir::setCurrent(previous_directory);
    root.reset();
    books.reset();
}

QString TestHostileInputs::fake_input(const QString& name, const QString& script) const
{
    return write_fake_ffmpeg_script(in(name), script);
}

void TestHostileInputs::make_sounds(const QStringList& names) const
{
    // An argument list, never a shell string: the names are made to break one.
    QStringList arguments = {"-hide_banner",
                             "-loglevel",
                             "error",
                             "-f",
                             "lavfi",
                             "-i",
                             "sine=frequency=440:duration=0.2",
                             "-y"};
    for (const QString& name : names)
        arguments.append(in(name));
    QProcess maker;
    maker.start(real_ffmpeg, arguments);
    if (!maker.waitForFinished(WAIT_MS) || maker.exitCode() != 0)
        qFatal("cannot make %s: %s", qPrintable(names.join(u',')),
               maker.readAllStandardError().constData());
}

bool TestHostileInputs::use_real_ffmpeg()
{
    real_ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    FFMPEG_PATH = real_ffmpeg.isEmpty() ? QStringLiteral(FAKE_FFMPEG) : real_ffmpeg;
    return !real_ffmpeg.isEmpty();
}

QString TestHostileInputs::run_batch(const QStringList& inputs)
{
    EncoderWindow& w = *window;
    controls(w).file_list->clear();
    controls(w).file_list->addItems(inputs);
    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    if (!QTest::qWaitFor([&] { return !closer.seen.isEmpty(); }, WAIT_MS))
        return QStringLiteral("(the batch did not end)");
    if (closer.seen != QStringList{QStringLiteral("Complete|All encoding jobs finished!")})
        return QStringLiteral("(unexpected boxes: %1)").arg(closer.seen.join(u','));
    // Every line break of the log, those of names and messages included, is a paragraph.
    const QTextDocument* log = controls(w).log_text->document();
    if (log->blockCount() != log->toPlainText().count(u'\n') + 1)
        return QStringLiteral("(a line break inside a paragraph)");
    return controls(w).log_text->toPlainText();
}

QList<QStringList> TestHostileInputs::recorded_runs() const
{
    QFile record(books->filePath(QStringLiteral("record")));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> runs;
    for (const QByteArray& line : record.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QStringList run;
        for (const QByteArray& argument : line.split(' '))
            run.append(QFile::decodeName(QByteArray::fromPercentEncoding(argument)));
        runs.append(run);
    }
    return runs;
}

int TestHostileInputs::launched() const
{
    QFile pids(books->filePath(QStringLiteral("pids")));
    return pids.open(QIODevice::ReadOnly) ? static_cast<int>(pids.readAll().count('\n')) : 0;
}

QStringList TestHostileInputs::processes_on_test_folder() const
{
    const QByteArray folder = QFile::encodeName(root->path());
    QStringList found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : pids) {
        QFile command_line(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.toInt() > 0 && command_line.open(QIODevice::ReadOnly) &&
            command_line.readAll().contains(folder))
            found.append(pid);
    }
    return found;
}

bool TestHostileInputs::pwned() const
{
    for (const QString& folder : {root->path(), books->path()}) {
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            if (QFileInfo(it.next()).fileName() == u"pwned")
                return true;
        }
    }
    return false;
}

void TestHostileInputs::odd_names_reach_ffmpeg_unchanged_data()
{
    add_odd_name_rows(false);
}

// The fake records every run's exact argument vector and writes nothing, so the batch must
// leave the folder as it was.
void TestHostileInputs::odd_names_reach_ffmpeg_unchanged()
{
    QFETCH(QString, name);
    QFETCH(bool, output_fits);
    const QString odd = fake_input(name, QString());
    const QString after = fake_input(QStringLiteral("after.wav"), QString());
    const auto before = tree(root->path());

    const QString log = run_batch({odd, after});
    if (!output_fits) {
        // A name the disk cannot hold would fail only once FFmpeg had converted the whole file.
        const auto messages = logged_messages(log, {job(name, FAILED), job("after.wav", OK)});
        QVERIFY2(messages.has_value(), qPrintable(log));
        QCOMPARE(*messages, QStringList({"The output's name is too long for the disk it goes on: "
                                         "258 bytes, where the disk allows 255",
                                         "Success"}));
        QCOMPARE(recorded_runs().size(), 1);
        QCOMPARE(tree(root->path()), before);
        return;
    }

    const auto messages = logged_messages(log, {job(name, OK), job("after.wav", OK)});
    QVERIFY2(messages.has_value(), qPrintable(log));
    QCOMPARE(*messages, QStringList({"Success", "Success"}));
    const QList<QStringList> runs = recorded_runs();
    QCOMPARE(runs.size(), 2);
    QCOMPARE(window->batch_run()->jobs().size(), 2);
    // The odd name changes no argument but its own input and output: its list is the plain
    // name's, argument for argument.
    const qsizetype input_at = runs[1].indexOf(QStringLiteral("-i")) + 1;
    QVERIFY(input_at > 0);
    QCOMPARE(runs[0].size(), runs[1].size());
    for (qsizetype k = 0; k < runs[0].size() - 1; ++k) {
        if (k != input_at)
            QCOMPARE(runs[0].at(k), runs[1].at(k));
    }
    // The output is written aside first: a hidden file in the output's folder, named after it
    // (as far as the name limit lets), with its extension.
    for (int i = 0; i < 2; ++i) {
        const QFileInfo aside(runs[i].constLast());
        const QFileInfo output(window->batch_run()->jobs()[i].output_file);
        QCOMPARE(aside.path(), output.path());
        const QRegularExpression shape(QStringLiteral("\\A\\.(.*)\\.part-[A-Za-z0-9]{6}\\.mp3\\z"),
                                       QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch named = shape.match(aside.fileName());
        QVERIFY2(named.hasMatch() && !named.captured(1).isEmpty() &&
                     output.fileName().startsWith(named.captured(1)),
                 qPrintable(aside.fileName()));
        QVERIFY(QFile::encodeName(aside.fileName()).size() <= 255);
    }
    // And the odd name itself reached FFmpeg whole, as the input.
    const QStringList& first = runs.constFirst();
    QCOMPARE(first.at(first.indexOf(QStringLiteral("-i")) + 1), odd);
    // FFmpeg exited 0 but wrote nothing: nothing took the output's name.
    QCOMPARE(tree(root->path()), before);
}

void TestHostileInputs::odd_names_convert_with_real_ffmpeg_data()
{
    add_odd_name_rows(true);
}

void TestHostileInputs::odd_names_convert_with_real_ffmpeg()
{
    QFETCH(QString, name);
    QFETCH(bool, output_fits);
    if (!use_real_ffmpeg())
        QSKIP("ffmpeg is needed");
    make_sounds({name, QStringLiteral("after.wav")});
    const QString odd = in(name);
    const QString after = in(QStringLiteral("after.wav"));
    const auto expected = tree(root->path());

    const QString log = run_batch({odd, after});

    const LoggedJob odd_job = job(name, output_fits ? OK : FAILED);
    const auto messages = logged_messages(log, {odd_job, job("after.wav", OK)});
    QVERIFY2(messages.has_value(), qPrintable(log));
    if (output_fits) {
        QCOMPARE(messages->at(0), QStringLiteral("Success"));
    } else {
        // Said before FFmpeg runs, not once it has converted the whole file.
        QCOMPARE(messages->at(0), QStringLiteral("The output's name is too long for the disk it "
                                                 "goes on: 258 bytes, where the disk allows 255"));
    }
    QCOMPARE(messages->at(1), QStringLiteral("Success"));

    // Exactly the outputs appeared, under their odd names, as MP3 files (ID3 tag first); the
    // inputs are as they were.
    auto outcome = tree(root->path());
    QStringList outputs = {QStringLiteral("in/after_encoded.mp3")};
    if (output_fits)
        outputs.append("in/" + odd_job.output_name);
    for (const QString& output : outputs)
        QVERIFY2(outcome.take(output).startsWith("ID3"), qPrintable(output));
    QCOMPARE(outcome, expected);
}

void TestHostileInputs::unusable_inputs_and_outputs_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");      // a pattern
    QTest::addColumn<bool>("output_unusable"); // then the following file fails as well
    QTest::addColumn<int>("limit_ms");         // the window's per-file limit, shortened; 0 keeps it

    // FFmpeg's own last words, as it says them.
    const auto ffmpeg_error = [](const char* error) {
        return "FFmpeg error: .*" + QRegularExpression::escape(QString::fromUtf8(error)) + "\n?";
    };
    QTest::newRow("missing input")
        << "missing" << ffmpeg_error("No such file or directory") << false << 0;
    QTest::newRow("folder as input")
        << "folder" << QRegularExpression::escape("The input is a folder, not a file") << false
        << 0;
    QTest::newRow("zero-byte file")
        << "empty" << ffmpeg_error("Invalid data found when processing input") << false << 0;
    // FFmpeg would wait for a writer to the pipe that never comes, until the limit ends the
    // file; it is not run for it.
    QTest::newRow("named pipe as input")
        << "fifo"
        << QRegularExpression::escape(
               "The input is a named pipe, which would hold the batch until something writes to it")
        << false << 0;
    // Qt decodes file names as UTF-8: its file dialog does not list a name that is not, and
    // one dropped from a file manager arrives with U+FFFD for the byte, naming no file. Such a
    // file cannot be converted, but it fails like any other.
    QTest::newRow("name not in UTF-8")
        << "latin1" << ffmpeg_error("No such file or directory") << false << 0;
    // Tests run as root, which writes into any folder whatever its permission bits, so an
    // unwritable folder is made of what root cannot write into either: a regular file.
    // The file that FFmpeg would write into cannot be made, so FFmpeg is not run.
    const auto cannot_write = [](const char* error) {
        return "Could not write in folder .*: " +
               QRegularExpression::escape(QString::fromUtf8(error));
    };
    QTest::newRow("output folder is a file")
        << "file as folder" << cannot_write("Not a directory") << true << 0;
    QTest::newRow("output folder is missing")
        << "missing folder" << cannot_write("No such file or directory") << true << 0;
}

void TestHostileInputs::unusable_inputs_and_outputs()
{
    QFETCH(QString, what);
    QFETCH(QString, message);
    QFETCH(bool, output_unusable);
    QFETCH(int, limit_ms);
    if (!use_real_ffmpeg())
        QSKIP("ffmpeg is needed");
    if (limit_ms > 0)
        window->set_batch_pace(pace_with_limit(std::chrono::milliseconds(limit_ms)));

    QString bad_name = QStringLiteral("bad.wav");
    const bool bad_is_sound =
        what == u"latin1" || what == u"file as folder" || what == u"missing folder";
    make_sounds(bad_is_sound ? QStringList{bad_name, "after.wav"} : QStringList{"after.wav"});
    if (what == u"folder") {
        QVERIFY(QDir(root->path()).mkdir(QStringLiteral("in/bad.wav")));
    } else if (what == u"empty") {
        QFile empty(in(bad_name));
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else if (what == u"fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(in(bad_name)).constData(), 0644) == 0);
    } else if (what == u"latin1") {
        unnamed_file = QFile::encodeName(in(QString())) + "caf\xe9.wav";
        QVERIFY(std::rename(QFile::encodeName(in(bad_name)).constData(),
                            unnamed_file.constData()) == 0);
        const QUrl dropped = QUrl::fromEncoded("file://" + unnamed_file.toPercentEncoding("/"));
        bad_name = QFileInfo(dropped.toLocalFile()).fileName();
        QCOMPARE(bad_name, QStringLiteral("caf\uFFFD.wav"));
    }
    if (what == u"file as folder") {
        QFile not_a_folder(root->filePath(QStringLiteral("not-a-folder")));
        QVERIFY(not_a_folder.open(QIODevice::WriteOnly));
        not_a_folder.write("a regular file, not a folder\n");
        window->set_output_folder(not_a_folder.fileName());
    } else if (what == u"missing folder") {
        window->set_output_folder(root->filePath(QStringLiteral("gone")));
    }
    const auto expected = tree(root->path());

    const QString log = run_batch({in(bad_name), in(QStringLiteral("after.wav"))});

    const auto messages = logged_messages(
        log, {job(bad_name, FAILED), job("after.wav", output_unusable ? FAILED : OK)});
    QVERIFY2(messages.has_value(), qPrintable(log));
    QVERIFY2(fully_matches(message, messages->at(0)), qPrintable(messages->at(0)));
    QCOMPARE(processes_on_test_folder(), QStringList());
    auto outcome = tree(root->path());
    if (output_unusable) {
        QVERIFY2(fully_matches(message, messages->at(1)), qPrintable(messages->at(1)));
    } else {
        QCOMPARE(messages->at(1), QStringLiteral("Success"));
        QVERIFY(outcome.take(QStringLiteral("in/after_encoded.mp3")).startsWith("ID3"));
    }
    // Nothing else appeared, and the file posing as a folder is unchanged.
    QCOMPARE(outcome, expected);
}

void TestHostileInputs::ffmpeg_after_start_up_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("messages"); // patterns, one for each of the two files

    QTest::newRow("under a path with blanks, quotes and shell text")
        << "odd path" << QStringList({"Success", "Success"});
    QTest::newRow("removed before the batch")
        << "removed" << QStringList({NOT_LAUNCHED, NOT_LAUNCHED});
    QTest::newRow("removed while the first file runs")
        << "removed while running" << QStringList({"Success", NOT_LAUNCHED});
    // Root may run any file with at least one execute bit, so "not executable" is none at all.
    QTest::newRow("no execute permission")
        << "mode 0644" << QStringList({".*Permission denied", ".*Permission denied"});
    QTest::newRow("a folder") << "folder"
                              << QStringList({".*Permission denied", ".*Permission denied"});
    // A file without "#!" is not handed to a shell, which would run its `touch pwned`.
    QTest::newRow("a shell script without #!")
        << "script" << QStringList({".*Exec format error", ".*Exec format error"});
}

// FFmpeg found at start-up, under an odd path or unusable by the time it is run: every file
// says how it went, and the batch runs through.
void TestHostileInputs::ffmpeg_after_start_up()
{
    QFETCH(QString, what);
    QFETCH(QStringList, messages);
    QString tool = root->filePath(QStringLiteral("ffmpeg"));
    if (what == u"odd path") {
        tool = root->filePath(QStringLiteral("my tools $(touch pwned) 'x' \"y\"/ff mpeg"));
        QVERIFY(QDir().mkpath(QFileInfo(tool).path()));
    }
    if (what == u"folder") {
        QVERIFY(QDir(root->path()).mkdir(QStringLiteral("ffmpeg")));
    } else if (what == u"script") {
        QFile script(tool);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("touch pwned\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ExeGroup | QFile::ExeOther));
    } else {
        QVERIFY(QFile::copy(QStringLiteral(FAKE_FFMPEG), tool));
        const auto read_write =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(tool, what == u"mode 0644"
                                                ? read_write
                                                : read_write | QFile::ExeOwner | QFile::ExeGroup |
                                                      QFile::ExeOther));
    }
    FFMPEG_PATH = tool;
    if (what == u"removed")
        QVERIFY(QFile::remove(tool));
    // The first file runs until the test lets it go, so the tool goes while it surely runs.
    const QString go = books->filePath(QStringLiteral("go"));
    const QString first = fake_input(QStringLiteral("a.wav"), QStringLiteral("wait-for ") + go);
    const QString second = fake_input(QStringLiteral("b.wav"), QString());
    const auto let_go = [&go] { return QFile(go).open(QIODevice::WriteOnly); };

    QString log;
    if (what == u"removed while running") {
        controls(*window).file_list->addItems({first, second});
        MessageBoxCloser closer;
        controls(*window).encode_btn->click();
        QTRY_COMPARE_WITH_TIMEOUT(launched(), 1, WAIT_MS);
        QVERIFY(QFile::remove(tool));
        QVERIFY(let_go());
        QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
        log = controls(*window).log_text->toPlainText();
    } else {
        QVERIFY(let_go());
        log = run_batch({first, second});
    }

    const auto mark = [&](int i) { return messages[i] == u"Success" ? OK : FAILED; };
    const auto logged = logged_messages(log, {job("a.wav", mark(0)), job("b.wav", mark(1))});
    QVERIFY2(logged.has_value(), qPrintable(log));
    for (int i = 0; i < 2; ++i)
        QVERIFY2(fully_matches(messages[i], logged->at(i)), qPrintable(logged->at(i)));
    for (const QStringList& run : recorded_runs())
        QCOMPARE(run.constFirst(), tool);
}

void TestHostileInputs::misbehaving_child_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("limit_ms"); // the window's per-file limit, shortened; 0 keeps it
    QTest::addColumn<QString>("message");

    const QString timed_out = QStringLiteral("Encoding timed out \\(over 1 hour\\)");
    QTest::newRow("hangs past the limit") << "hang" << SHORT_JOB_LIMIT_MS << timed_out;
    QTest::newRow("ignores TERM, closes its pipes and hangs")
        << "ignore-term\nclose-pipes\nhang" << SHORT_JOB_LIMIT_MS << timed_out;
    // Pipes closed is not the end: the exit status still decides.
    QTest::newRow("closes its pipes, fails later")
        << "close-pipes\nsleep 300\nexit 3" << 0 << "FFmpeg error: Unknown error";
    QTest::newRow("closes its pipes, succeeds later")
        << "close-pipes\nsleep 300\nexit 0" << 0 << "Success";
    // The message keeps the last 500 characters, here of progress lines ended by lone CRs.
    QTest::newRow("200 MB on stderr") << "stderr-fill 200000000\nexit 1" << 0
                                      << "FFmpeg error: (?=.{500}\\z).*\nframe=  120 fps= 60 .*";
    // Bytes that are not UTF-8 become replacement characters; the markup stays text. The
    // fake's scripts split at ";", so the entities spell it \x3b.
    QTest::newRow("invalid UTF-8 and markup on stderr")
        << "stderr Error: <b>bold</b>\\n\\xff\\xfe \\xc3( &lt\\x3btag&gt\\x3b\nexit 1" << 0
        << QRegularExpression::escape(
               "FFmpeg error: Error: <b>bold</b>\n\uFFFD\uFFFD \uFFFD( &lt;tag&gt;");
}

void TestHostileInputs::misbehaving_child()
{
    QFETCH(QString, script);
    QFETCH(int, limit_ms);
    QFETCH(QString, message);
    if (limit_ms > 0)
        window->set_batch_pace(pace_with_limit(std::chrono::milliseconds(limit_ms)));
    const QString first = fake_input(QStringLiteral("a.wav"), script);
    const QString second = fake_input(QStringLiteral("b.wav"), QString());

    const QString log = run_batch({first, second});

    const QString mark = message == u"Success" ? OK : FAILED;
    const auto logged = logged_messages(log, {job("a.wav", mark), job("b.wav", OK)});
    QVERIFY2(logged.has_value(), qPrintable(log.right(2000)));
    QVERIFY2(fully_matches(message, logged->at(0)), qPrintable(logged->at(0)));
    QCOMPARE(logged->at(1), QStringLiteral("Success"));
    // Killed at the limit, not left behind: checked while the window still lives.
    QVERIFY(no_fake_ffmpeg_alive(books->filePath(QStringLiteral("pids"))));
    QCOMPARE(processes_on_test_folder(), QStringList());
}

// A child that shrugs off TERM and has closed its pipes gives a cancel nothing to wait on
// but its death.
void TestHostileInputs::stubborn_child_is_killed_on_cancel()
{
    EncoderWindow& w = *window;
    controls(w).file_list->addItems(
        {fake_input(QStringLiteral("a.wav"), QStringLiteral("ignore-term\nclose-pipes\nhang")),
         fake_input(QStringLiteral("b.wav"), QString())});
    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    // The child can be running before the window has handled the news that it started.
    QTRY_COMPARE_WITH_TIMEOUT(controls(w).status_label->text(),
                              QStringLiteral("Encoding file 1/2: a.wav"), WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(launched(), 1, WAIT_MS);
    QCOMPARE(processes_on_test_folder().size(), 1); // the check that it ends can see it
    controls(w).cancel_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    const QStringList lines = controls(w).log_text->toPlainText().split(u'\n');
    QCOMPARE(lines.mid(2),
             QStringList({"--- Starting file 1/2: a.wav ---", "Cancelling encoding...",
                          "\u2717 a_encoded.mp3: Cancelled by user", "Completed 1/2 files"}));
    QVERIFY(no_fake_ffmpeg_alive(books->filePath(QStringLiteral("pids"))));
    QCOMPARE(launched(), 1);
}

void TestHostileInputs::stubborn_child_is_killed_with_the_window()
{
    controls(*window).file_list->addItem(
        fake_input(QStringLiteral("a.wav"), QStringLiteral("ignore-term\nclose-pipes\nhang")));
    MessageBoxCloser closer;
    controls(*window).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(launched(), 1, WAIT_MS);
    window.reset();
    QVERIFY(no_fake_ffmpeg_alive(books->filePath(QStringLiteral("pids"))));
}

// Qt's labels guess rich text as the log did: the status line and the output folder show
// names as they are.
void TestHostileInputs::labels_show_names_literally()
{
    EncoderWindow& w = *window;
    w.on_job_started(1, 1, QStringLiteral("<b>bold<b> &amp;.wav"));
    QCOMPARE(controls(w).status_label->text(),
             QStringLiteral("Encoding file 1/1: <b>bold<b> &amp;.wav"));
    QVERIFY(shown_literally(controls(w).status_label));

    const QString folder = root->filePath(QStringLiteral("<i>out<i> &lt;"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(act_on_modal<QFileDialog>(
        [&] { w.select_output_dir(); },
        [&](QFileDialog* dialog) {
            dialog->setDirectory(folder);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
        }));
    QCOMPARE(controls(w).output_dir_label->text(), folder);
    QVERIFY(shown_literally(controls(w).output_dir_label));
}

// The log keeps what QTextEdit::append did for the user: it follows new lines while it is
// scrolled to the bottom, and stays where the user scrolled otherwise.
void TestHostileInputs::log_follows_the_bottom_as_append_did()
{
    EncoderWindow& w = *window;
    QScrollBar* bar = controls(w).log_text->verticalScrollBar();
    for (int i = 0; i < 40; ++i)
        append_log_line(*controls(w).log_text, QStringLiteral("line %1").arg(i));
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    bar->setValue(0);
    append_log_line(*controls(w).log_text, QStringLiteral("while scrolled up\nover two lines"));
    QCOMPARE(bar->value(), 0);

    bar->setValue(bar->maximum());
    const int before = bar->maximum();
    append_log_line(*controls(w).log_text, QStringLiteral("back at the bottom"));
    QVERIFY(bar->maximum() > before);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(controls(w).log_text->document()->blockCount(), 43);
    QCOMPARE(controls(w).log_text->document()->lastBlock().previous().text(),
             QStringLiteral("over two lines"));
}

QTEST_MAIN(TestHostileInputs)
#include "tst_hostile_inputs.moc"
