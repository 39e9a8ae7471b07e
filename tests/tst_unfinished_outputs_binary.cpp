// The shipped binary with the real FFmpeg under an X server of each test's own, ended from
// outside in the middle of a file: SIGTERM, SIGKILL, or its display lost. Whatever ends it, the
// output's name keeps what it held before the job, and once the next start has run no
// temporary file is left. A record that a running program holds is never touched.
//
// FFmpeg is caught mid-file without any timing: its input is a named pipe that is fed the start
// of a sound and then left open, so FFmpeg encodes what it got and waits for the rest.

#include "support/files.h"
#include "support/processes.h"
#include "support/test_limits.h"
#include "support/x_windows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

const QString TITLE = QStringLiteral("Quillmoth");

QStringList records_in(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

std::optional<QByteArray> contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

class TestUnfinishedOutputsBinary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ended_mid_file_leaves_the_name_as_it_was_data();
    void ended_mid_file_leaves_the_name_as_it_was();
    void a_signal_during_the_splash_ends_the_program_data();
    void a_signal_during_the_splash_ends_the_program();
    void a_running_programs_record_is_left_alone();
    void a_killed_programs_settings_folder_goes_at_the_next_start();

private:
    QProcessEnvironment environment(bool offscreen) const;
    std::unique_ptr<QProcess> start_program(const QStringList& arguments, bool offscreen);
    std::optional<TopWindow> find_window(QSize size) const;
    // Starts the program with the stalled input and its batch, and returns once FFmpeg has
    // written a good part of the output aside.
    void start_stalled_batch();
    QString in(const QString& name) const { return dir->filePath(QStringLiteral("in/") + name); }
    QString output() const { return in(QStringLiteral("stalled_encoded.mp3")); }
    // What FFmpeg reads for the stalled input.
    QString stalled_pipe() const { return dir->filePath(QStringLiteral("stalled.pipe")); }
    QString state_folder() const { return dir->filePath(QStringLiteral("state/quillmoth")); }

    QString stalling_wav;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<XTestServer> server;
    std::unique_ptr<QProcess> feeder;
    std::unique_ptr<QProcess> program;
    QString main_window;
};

void TestUnfinishedOutputsBinary::initTestCase()
{
    if (const QString missing = XTestServer::missing_tools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is needed");
    // Written to a pipe, the header cannot be finished, so a reader expects more to come.
    static QTemporaryDir sounds;
    QVERIFY(sounds.isValid());
    stalling_wav = sounds.filePath(QStringLiteral("stalling.wav"));
    QProcess maker;
    maker.setStandardOutputFile(stalling_wav);
    maker.start(ffmpeg,
                {"-v", "error", "-f", "lavfi", "-i", "sine=duration=20", "-f", "wav", "pipe:1"});
    QVERIFY(maker.waitForFinished(WAIT_MS));
    QVERIFY2(maker.exitCode() == 0, maker.readAllStandardError().constData());
}

void TestUnfinishedOutputsBinary::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    for (const char* folder : {"bin", "home", "in"})
        QVERIFY(QDir(dir->path()).mkdir(QLatin1String(folder)));
    // The real FFmpeg, in a folder without ffprobe, reading a named pipe in place of the stalled
    // input: the program refuses a pipe as an input of its own, and nothing but FFmpeg reads it.
    const QString wrapper = dir->filePath(QStringLiteral("bin/ffmpeg"));
    QVERIFY(write_file(
        wrapper,
        QStringLiteral("#!/bin/sh\n"
                       "for a; do shift; [ \"$a\" = '%1' ] && a='%2'; set -- \"$@\" \"$a\"; done\n"
                       "exec '%3' \"$@\"\n")
            .arg(in(QStringLiteral("stalled.wav")), stalled_pipe(),
                 QStandardPaths::findExecutable(QStringLiteral("ffmpeg")))
            .toUtf8(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    server = std::make_unique<XTestServer>();
    const QString failure =
        server->start(QStringLiteral("1280x1024x24"), {QStringLiteral("encode_btn")});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestUnfinishedOutputsBinary::cleanup()
{
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(WAIT_MS);
    }
    program.reset();
    if (feeder) {
        feeder->kill();
        feeder->waitForFinished(WAIT_MS);
    }
    feeder.reset();
    server.reset();
    dir.reset();
}

QProcessEnvironment TestUnfinishedOutputsBinary::environment(bool offscreen) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", dir->filePath(QStringLiteral("bin")) + u':' + env.value("PATH"));
    env.insert("HOME", dir->filePath(QStringLiteral("home")));
    env.insert("XDG_STATE_HOME", dir->filePath(QStringLiteral("state")));
    if (offscreen) {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", server->display);
    }
    return env;
}

std::unique_ptr<QProcess> TestUnfinishedOutputsBinary::start_program(const QStringList& arguments,
                                                                     bool offscreen)
{
    auto started = std::make_unique<QProcess>();
    started->setProcessEnvironment(environment(offscreen));
    started->setProcessChannelMode(QProcess::SeparateChannels);
    started->start(QStringLiteral(QUILLMOTH_BINARY), arguments);
    started->waitForStarted(WAIT_MS);
    return started;
}

std::optional<TopWindow> TestUnfinishedOutputsBinary::find_window(QSize size) const
{
    for (const TopWindow& window : viewable_windows(server->x)) {
        if (window.title == TITLE && (size.isEmpty() || window.size == size))
            return window;
    }
    return std::nullopt;
}

void TestUnfinishedOutputsBinary::start_stalled_batch()
{
    const QString input = in(QStringLiteral("stalled.wav"));
    QVERIFY(write_file(input, {}));
    QVERIFY(::mkfifo(QFile::encodeName(stalled_pipe()).constData(), 0644) == 0);
    feeder = std::make_unique<QProcess>();
    feeder->start(QStringLiteral("/bin/sh"), {"-c", "exec > \"$2\"; cat \"$1\"; exec sleep 600",
                                              "sh", stalling_wav, stalled_pipe()});
    QVERIFY(feeder->waitForStarted(WAIT_MS));

    program = start_program({input}, false);
    QVERIFY(program->state() == QProcess::Running);
    std::optional<TopWindow> window;
    QVERIFY2(QTest::qWaitFor(
                 [&] { return (window = find_window(server->layout.window_size)).has_value(); },
                 WAIT_MS),
             "the main window did not appear");
    main_window = window->id;
    QVERIFY2(server->click_until(main_window, QStringLiteral("encode_btn"),
                                 [this] { return !temporary_files(in({})).isEmpty(); }),
             "\"Start Encoding\" made no temporary file");
    // Past what FFmpeg writes before it encodes: the job is surely mid-file.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(temporary_files(in({})).value(0)).size() > 64 * 1024,
                             WAIT_MS);
}

void TestUnfinishedOutputsBinary::ended_mid_file_leaves_the_name_as_it_was_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("earlier"); // an earlier complete file holds the output's name
    for (const char* end : {"SIGTERM", "SIGKILL", "lost display"}) {
        QTest::addRow("%s, nothing before", end) << QString::fromLatin1(end) << false;
        QTest::addRow("%s, an earlier file", end) << QString::fromLatin1(end) << true;
    }
}

void TestUnfinishedOutputsBinary::ended_mid_file_leaves_the_name_as_it_was()
{
    QFETCH(QString, end);
    QFETCH(bool, earlier);
    const QByteArray earlier_bytes = "an earlier conversion, complete\n";
    if (earlier) {
        QFile file(output());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier_bytes), earlier_bytes.size());
    }
    start_stalled_batch();
    const QString written = temporary_files(in({})).value(0);
    QVERIFY(!written.isEmpty());

    if (end == u"SIGTERM") {
        QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGTERM), 0);
        QVERIFY2(program->waitForFinished(WAIT_MS), "the program outlived SIGTERM");
        // It ended by itself, as after closing its window, and tidied up before it went.
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->exitCode(), 0);
        QCOMPARE(temporary_files(in({})), QStringList());
    } else if (end == u"SIGKILL") {
        program->kill();
        QVERIFY(program->waitForFinished(WAIT_MS));
    } else {
        server->end_server();
        QVERIFY2(program->waitForFinished(WAIT_MS), "the program outlived its display");
    }
    // Whatever is left of the job ends with the program.
    QTRY_COMPARE_WITH_TIMEOUT(processes_naming(written), QList<qint64>(), WAIT_MS);
    const auto check_output = [&] {
        if (earlier)
            QCOMPARE(contents(output()), std::optional(earlier_bytes));
        else
            QVERIFY(!QFileInfo::exists(output()) && !QFileInfo(output()).isSymLink());
    };
    check_output();

    // The next start clears what is left, says so, and keeps nothing of the dead program's.
    const QStringList left_records = records_in(state_folder());
    QCOMPARE(left_records.size(), end == u"SIGTERM" ? 0 : 1);
    // On the display where there still is one, so that its box can be seen.
    const bool on_display = end == u"SIGKILL";
    std::unique_ptr<QProcess> next = start_program({QStringLiteral("--new-instance")}, !on_display);
    // Its own record comes once it has cleared the others.
    QStringList records;
    QTRY_VERIFY_WITH_TIMEOUT((records = records_in(state_folder())).size() == 1 &&
                                 !left_records.contains(records[0]),
                             WAIT_MS);
    if (on_display) {
        const auto told = [this] {
            const QList<TopWindow> windows = viewable_windows(server->x);
            return std::any_of(windows.cbegin(), windows.cend(), [](const TopWindow& window) {
                return window.title == u"Last Batch Cut Short";
            });
        };
        QVERIFY2(QTest::qWaitFor(told, WAIT_MS), "the next start did not tell of the cut batch");
    }
    QCOMPARE(temporary_files(in({})), QStringList());
    QCOMPARE(::kill(static_cast<pid_t>(next->processId()), SIGTERM), 0);
    QVERIFY2(next->waitForFinished(WAIT_MS), "the next start outlived SIGTERM");
    const QString said = QString::fromLocal8Bit(next->readAllStandardError());
    const QString line =
        QStringLiteral("Removed an unfinished output left by an earlier run: %1\n").arg(written);
    QCOMPARE(said.count(QStringLiteral("Removed an unfinished output")), end == u"SIGTERM" ? 0 : 1);
    if (end != u"SIGTERM")
        QVERIFY2(said.contains(line), qPrintable(said));
    QCOMPARE(records_in(state_folder()), QStringList());
    check_output();
}

void TestUnfinishedOutputsBinary::a_signal_during_the_splash_ends_the_program_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP, a closed terminal") << int(SIGHUP);
    QTest::newRow("SIGINT, Ctrl+C") << int(SIGINT);
}

// Each quit signal while the splash is held ends the program as closing its window would: by
// itself, with status 0, never showing the window. (That it ends at once, not once the hold is
// over, tst_startup shows with a hold of an hour.)
void TestUnfinishedOutputsBinary::a_signal_during_the_splash_ends_the_program()
{
    QFETCH(int, signal);
    program = start_program({}, false);
    QTRY_VERIFY_WITH_TIMEOUT(find_window({}).has_value(), WAIT_MS);
    QVERIFY(!find_window(server->layout.window_size));
    QCOMPARE(::kill(static_cast<pid_t>(program->processId()), signal), 0);
    bool window_shown = false;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     window_shown =
                         window_shown || find_window(server->layout.window_size).has_value();
                     return program->state() == QProcess::NotRunning;
                 },
                 WAIT_MS),
             "the program outlived the signal");
    QVERIFY(!window_shown);
    QVERIFY2(program->exitStatus() == QProcess::NormalExit,
             "the signal killed the program instead of ending it");
    QCOMPARE(program->exitCode(), 0);
}

// A second program of its own starts while the first writes: it clears nothing of the first's.
void TestUnfinishedOutputsBinary::a_running_programs_record_is_left_alone()
{
    start_stalled_batch();
    const QStringList written = temporary_files(in({}));
    QCOMPARE(written.size(), 1);
    const QStringList records = records_in(state_folder());
    QCOMPARE(records.size(), 1);

    std::unique_ptr<QProcess> second = start_program({QStringLiteral("--new-instance")}, true);
    // Its own record comes once it has looked at the others.
    QTRY_COMPARE_WITH_TIMEOUT(records_in(state_folder()).size(), 2, WAIT_MS);
    QCOMPARE(temporary_files(in({})), written);
    QVERIFY(records_in(state_folder()).contains(records.first()));
    QCOMPARE(::kill(static_cast<pid_t>(second->processId()), SIGTERM), 0);
    QVERIFY(second->waitForFinished(WAIT_MS));
    QCOMPARE(second->readAllStandardError(), QByteArray());

    QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGTERM), 0);
    QVERIFY(program->waitForFinished(WAIT_MS));
    QCOMPARE(temporary_files(in({})), QStringList());
    QVERIFY(!QFileInfo::exists(output()));
    QCOMPARE(records_in(state_folder()), QStringList());
}

// The settings check writes in a hidden folder of its own in the temporary folder, which it
// keeps while the program runs: another start leaves it, and once the program is killed the
// next start takes it away.
void TestUnfinishedOutputsBinary::a_killed_programs_settings_folder_goes_at_the_next_start()
{
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (ffprobe.isEmpty())
        QSKIP("ffprobe is needed");
    // Beside the FFmpeg the program finds, so that a listed input's sound is tried.
    QVERIFY(QFile::link(ffprobe, dir->filePath(QStringLiteral("bin/ffprobe"))));
    const QString temp = dir->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temp));
    qputenv("TMPDIR", QFile::encodeName(temp));
    const auto restore = qScopeGuard([] { qunsetenv("TMPDIR"); });
    const QString input = in(QStringLiteral("short.flac"));
    QCOMPARE(run_to_end(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                        {"-v", "error", "-nostdin", "-f", "lavfi", "-i",
                         "anullsrc=r=44100:cl=stereo", "-t", "0.5", "-y", input}),
             0);
    const auto settings_folders = [&temp] {
        return QDir(temp).entryList({QStringLiteral(".quillmoth-settings-*")},
                                    QDir::Dirs | QDir::Hidden);
    };

    // Listing the input asks FFmpeg about the settings, once the list has settled.
    program = start_program({input}, true);
    QTRY_COMPARE_WITH_TIMEOUT(settings_folders().size(), 1, WAIT_MS);
    const QString folder = settings_folders().constFirst();
    QTRY_COMPARE_WITH_TIMEOUT(records_in(state_folder()).size(), 1, WAIT_MS);

    std::unique_ptr<QProcess> second = start_program({QStringLiteral("--new-instance")}, true);
    QTRY_COMPARE_WITH_TIMEOUT(records_in(state_folder()).size(), 2, WAIT_MS);
    QCOMPARE(settings_folders(), QStringList{folder});
    QCOMPARE(::kill(static_cast<pid_t>(second->processId()), SIGTERM), 0);
    QVERIFY(second->waitForFinished(WAIT_MS));

    QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGKILL), 0);
    QVERIFY(program->waitForFinished(WAIT_MS));
    QCOMPARE(settings_folders(), QStringList{folder});

    std::unique_ptr<QProcess> third = start_program({QStringLiteral("--new-instance")}, true);
    // Its own record comes once the killed program's has been cleared.
    QTRY_VERIFY_WITH_TIMEOUT(records_in(state_folder()).size() == 1 && settings_folders().isEmpty(),
                             WAIT_MS);
    QCOMPARE(::kill(static_cast<pid_t>(third->processId()), SIGTERM), 0);
    QVERIFY(third->waitForFinished(WAIT_MS));
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], CONTROL_CENTRES) == 0)
        return control_centres_main(argc, argv);
    QCoreApplication app(argc, argv);
    TestUnfinishedOutputsBinary test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_unfinished_outputs_binary.moc"
