// The window running batches through the fake ffmpeg: what the log, the status line, the
// progress bar and the buttons show at every step, failures, cancels at each moment, and a
// second batch.

#include "encoding/ffmpeg_path.h"
#include "support/fake_ffmpeg.h"
#include "support/processes.h"
#include "support/test_limits.h"
#include "support/window_controls.h"
#include "support/window_test_helpers.h"
#include "ui/encoder_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <execinfo.h>
#include <memory>
#include <unistd.h>

// The application, telling whether the event it delivers now, or one around it, is a queued
// call to the watched object: one of the batch's handlers of the worker's notifications.
class HandlingWatch : public QApplication
{
public:
    using QApplication::QApplication;

    static inline const QObject* watched = nullptr;
    static inline int depth = 0;

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool handling =
            receiver == watched && watched != nullptr && event->type() == QEvent::MetaCall;
        depth += handling ? 1 : 0;
        const bool done = QApplication::notify(receiver, event);
        depth -= handling ? 1 : 0;
        return done;
    }
};

class TestWindowBatch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function and each data row, so no
    // row sees the window, folder or timeline of the row before.
    void init();
    void cleanup();

    void two_files_step_by_step();
    void failure_in_the_middle_does_not_stop_the_batch();
    void cancel_during_a_file_data();
    void cancel_during_a_file();
    void cancel_between_files();
    void late_cancel_click_does_nothing();
    void second_batch_starts_afresh();
    void instant_failures_do_not_nest_notifications();
    void window_hears_the_worker_outside_the_batch();
    void window_destroyed_mid_batch();
    void clash_starts_nothing_data();
    void clash_starts_nothing();
    void same_file_listed_twice_runs_twice();
    void wrapper_script_group_ends_data();
    void wrapper_script_group_ends();
    void worker_that_cannot_start();
    void file_progress_line_during_and_after_files();
    void each_entry_tells_its_state();
    void pause_button_follows_the_batch();
    void a_failed_entry_names_the_cause_data();
    void a_failed_entry_names_the_cause();

private:
    // The fake ffmpeg reads what to do from an input file that starts with "#fake-ffmpeg".
    QString input(const QString& name, const QString& script);
    // Records, at every log line and every bar value, what the window shows.
    void record_timeline();
    // One line for the state at this instant, such as "[0..2=1] Ready | start=1 cancel=0": bar
    // minimum, maximum and value, status text, then 1 or 0 for each button being enabled. A range
    // of 0..0 is Qt's busy display.
    QString snapshot() const;

    // Declared before the window so that, if both are still set when the test object dies, the
    // window goes first and its folder outlasts it.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<EncoderWindow> window;
    // Filled by record_timeline() and, in some tests, by the callback that runs when a message box
    // shows up. One test object serves all tests, hence the clear in init().
    QStringList timeline;
};

void TestWindowBatch::init()
{
    // Set anew for every test because the path is global and some tests point it at a missing
    // program or at a shell script.
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Child processes inherit this variable. The file it names gains a line per launched process
    // and does not exist before the first launch, so tests count its lines or check that it is
    // absent.
    qputenv("FAKE_FFMPEG_PIDS", dir->filePath(QStringLiteral("pids")).toLocal8Bit());
    window = std::make_unique<EncoderWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    timeline.clear();
}

void TestWindowBatch::cleanup()
{
    // Must come before the check below: destroying the window is what ends a batch still running.
    // After a test that has already reset the window this does nothing.
    window.reset();
    // A failed check returns from here and skips the two lines below. The next init() overwrites
    // the variable and replaces the folder, so later tests still start from fresh ones.
    QVERIFY(no_fake_ffmpeg_alive(dir->filePath(QStringLiteral("pids"))));
    qunsetenv("FAKE_FFMPEG_PIDS");
    dir.reset();
}

QString TestWindowBatch::input(const QString& name, const QString& script)
{
    return fake_ffmpeg_input(dir->path(), name, script);
}

QString TestWindowBatch::snapshot() const
{
    const EncoderWindow& w = *window;
    return QStringLiteral("[%1..%2=%3] %4 | start=%5 cancel=%6")
        .arg(controls(w).progress_bar->minimum())
        .arg(controls(w).progress_bar->maximum())
        .arg(controls(w).progress_bar->value())
        .arg(controls(w).status_label->text())
        .arg(int(controls(w).encode_btn->isEnabled()))
        .arg(int(controls(w).cancel_btn->isEnabled()));
}

void TestWindowBatch::record_timeline()
{
    EncoderWindow& w = *window;
    // The slot runs inside the text change itself, so the snapshot shows the window as it was at
    // that moment, before the rest of the handler ran. Text of several lines added at once is
    // recorded by its last line.
    connect(controls(w).log_text, &QTextEdit::textChanged, this, [this, &w] {
        const QString last = controls(w).log_text->document()->lastBlock().text();
        // Clearing the log also counts as a text change and leaves one empty block, which gets no
        // entry.
        if (!last.isEmpty())
            timeline.append(QStringLiteral("log ") + last + QStringLiteral(" :: ") + snapshot());
    });
    // Qt sends valueChanged for a different value, not for a new range alone, so switching to the
    // busy display leaves no entry of its own.
    connect(controls(w).progress_bar, &QProgressBar::valueChanged, this,
            [this] { timeline.append(QStringLiteral("bar :: ") + snapshot()); });
}

void TestWindowBatch::two_files_step_by_step()
{
    EncoderWindow& w = *window;
    controls(w).file_list->addItems({input("a.wav", "sleep 20\noutput"), input("b.wav", "output")});
    record_timeline();
    // The callback adds its own entry, which shows where the box falls in the order: last, with
    // the status and both buttons already set for the next start.
    MessageBoxCloser closer([this](QMessageBox*) { timeline.append("box :: " + snapshot()); });

    controls(w).encode_btn->click();
    // The box is the last thing a batch shows, so waiting for it means every earlier notification
    // has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    // Each string in seen is the title of a box, a bar, and its text.
    QCOMPARE(closer.seen, QStringList({"Complete|All encoding jobs finished!"}));
    const QString busy_1 = QStringLiteral("Encoding file 1/2: a.wav | start=0 cancel=1");
    const QString busy_2 = QStringLiteral("Encoding file 2/2: b.wav | start=0 cancel=1");
    // The order of entries is part of the check. The bar is set to 0 while the encode button is
    // still enabled, and the buttons have switched by the first log line. After file 1 the normal
    // range returns with value 1; file 2 makes it busy again, 1 no longer fits 0..0, and the value
    // drops to -1 without a bar entry.
    const QStringList expected = {
        "bar :: [0..2=0] Ready | start=1 cancel=0",
        "log Starting batch encode of 2 file(s)... :: [0..2=0] Ready | start=0 cancel=1",
        "log Note: VP9/WebM encoding can be slow. Please be patient. :: [0..2=0] Ready | "
        "start=0 cancel=1",
        "log --- Starting file 1/2: a.wav --- :: [0..0=0] " + busy_1,
        "log \u2713 a_encoded.mp3: Success :: [0..0=0] " + busy_1,
        "log Completed 1/2 files :: [0..0=0] " + busy_1,
        "bar :: [0..2=1] " + busy_1,
        // Qt resets a value that falls outside the busy range to minimum - 1.
        "log --- Starting file 2/2: b.wav --- :: [0..0=-1] " + busy_2,
        "log \u2713 b_encoded.mp3: Success :: [0..0=-1] " + busy_2,
        "log Completed 2/2 files :: [0..0=-1] " + busy_2,
        "bar :: [0..2=2] " + busy_2,
        "box :: [0..2=2] Encoding complete! | start=1 cancel=0",
    };
    QCOMPARE(timeline, expected);
    QVERIFY(QFile::exists(dir->filePath("a_encoded.mp3")));
    QVERIFY(QFile::exists(dir->filePath("b_encoded.mp3")));
    // The finished batch stays reachable, jobs included, until another one starts.
    QCOMPARE(w.batch_run()->jobs().size(), 2);
}

void TestWindowBatch::failure_in_the_middle_does_not_stop_the_batch()
{
    EncoderWindow& w = *window;
    // The middle file writes two error lines and exits with 1; its neighbours succeed.
    controls(w).file_list->addItems(
        {input("a.mp3", ""), input("b.mp3", "stderr first line\\nInvalid data found\nexit 1"),
         input("c.mp3", "")});
    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    // Both error lines belong to one message, so the second appears in the log without a prefix. A
    // failed file still counts as completed, which is why the counter goes through 2/3.
    QCOMPARE(log_lines(controls(w).log_text),
             QStringList({"Starting batch encode of 3 file(s)...",
                          "Note: VP9/WebM encoding can be slow. Please be patient.",
                          "--- Starting file 1/3: a.mp3 ---", "\u2713 a_encoded.mp3: Success",
                          "Completed 1/3 files", "--- Starting file 2/3: b.mp3 ---",
                          "\u2717 b_encoded.mp3: FFmpeg error: first line", "Invalid data found",
                          "Completed 2/3 files", "--- Starting file 3/3: c.mp3 ---",
                          "\u2713 c_encoded.mp3: Success", "Completed 3/3 files"}));
    QCOMPARE(controls(w).progress_bar->maximum(), 3);
    QCOMPARE(controls(w).progress_bar->value(), 3);
    // A failure among the files does not change the closing status.
    QCOMPARE(controls(w).status_label->text(), QStringLiteral("Encoding complete!"));
}

void TestWindowBatch::cancel_during_a_file_data()
{
    // k is the position, counted from 1, of the file being encoded when the cancel comes, and n is
    // the number of files in the list.
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("n");
    QTest::newRow("first of three") << 1 << 3;
    QTest::newRow("second of three") << 2 << 3;
    QTest::newRow("last of three") << 3 << 3;
    QTest::newRow("only file") << 1 << 1;
}

void TestWindowBatch::cancel_during_a_file()
{
    QFETCH(int, k);
    QFETCH(int, n);
    EncoderWindow& w = *window;
    for (int i = 1; i <= n; ++i) {
        const QString name = QStringLiteral("f%1.mp3").arg(i);
        // Only file k hangs, so the batch gets that far by itself and then stays there until it is
        // cancelled.
        controls(w).file_list->addItem(input(name, i == k ? QStringLiteral("hang") : QString()));
    }
    MessageBoxCloser closer([this](QMessageBox*) { timeline.append(snapshot()); });

    controls(w).encode_btn->click();
    // With k = 2 and n = 3 this gives "Encoding file 2/3: f2.mp3", as the first placeholder is
    // used twice.
    const QString status = QStringLiteral("Encoding file %1/%2: f%1.mp3").arg(k).arg(n);
    QTRY_COMPARE_WITH_TIMEOUT(controls(w).status_label->text(), status, WAIT_MS);
    QVERIFY(controls(w).cancel_btn->isEnabled());
    controls(w).cancel_btn->click();
    // No events are processed between the click and these checks, so the window must react within
    // the click. Both buttons stay off while the worker winds down, which rules out a second
    // cancel or a new start.
    QVERIFY(!controls(w).cancel_btn->isEnabled());
    QVERIFY(!controls(w).encode_btn->isEnabled());
    QCOMPARE(log_lines(controls(w).log_text).constLast(), QStringLiteral("Cancelling encoding..."));
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    QStringList expected = {QStringLiteral("Starting batch encode of %1 file(s)...").arg(n),
                            "Note: VP9/WebM encoding can be slow. Please be patient."};
    // For k = 2 and n = 3 the log has nine lines: two at the start, three for f1, and four for f2
    // with the cancel line among them. Nothing is logged for f3.
    for (int i = 1; i < k; ++i) {
        expected << QStringLiteral("--- Starting file %1/%2: f%1.mp3 ---").arg(i).arg(n)
                 << QStringLiteral("\u2713 f%1_encoded.mp3: Success").arg(i)
                 << QStringLiteral("Completed %1/%2 files").arg(i).arg(n);
    }
    expected << QStringLiteral("--- Starting file %1/%2: f%1.mp3 ---").arg(k).arg(n)
             << "Cancelling encoding..."
             << QStringLiteral("\u2717 f%1_encoded.mp3: Cancelled by user").arg(k)
             << QStringLiteral("Completed %1/%2 files").arg(k).arg(n);
    QCOMPARE(log_lines(controls(w).log_text), expected);
    QCOMPARE(closer.seen, QStringList({"Complete|All encoding jobs finished!"}));
    // The bar ends full even when files were left out: cancelling the first of three still gives
    // [0..3=3].
    QCOMPARE(timeline, QStringList({QStringLiteral("[0..%1=%1] Encoding complete! | start=1 "
                                                   "cancel=0")
                                        .arg(n)}));
}

void TestWindowBatch::cancel_between_files()
{
    EncoderWindow& w = *window;
    // This file must not exist before the batch starts, because its appearance is what lets the
    // first encode end.
    const QString go = dir->filePath(QStringLiteral("go"));
    controls(w).file_list->addItems(
        {input("a.mp3", "wait-for " + go), input("b.mp3", ""), input("c.mp3", "")});
    MessageBoxCloser closer([this](QMessageBox*) { timeline.append(snapshot()); });

    controls(w).encode_btn->click();
    // Hold the worker at the boundary after the first file until the cancel has been made,
    // so that it reaches the worker between two children. The first file waits until this
    // connection is in place.
    QSemaphore cancelled;
    // A direct connection runs the lambda in the worker's thread, where acquire() blocks since the
    // semaphore starts at zero. The window connected to the worker earlier, during the click, so
    // its own notification is already queued when the worker stops here and "Completed 1/3 files"
    // can still appear.
    connect(
        w.batch_run()->worker(), &EncodingThread::job_complete, w.batch_run()->worker(),
        [&cancelled] { cancelled.acquire(); }, Qt::DirectConnection);
    QFile go_file(go);
    QVERIFY(go_file.open(QIODevice::WriteOnly));
    go_file.close();
    QTRY_COMPARE_WITH_TIMEOUT(log_lines(controls(w).log_text).constLast(),
                              QStringLiteral("Completed 1/3 files"), WAIT_MS);
    // The first child has ended and the worker is held, so no process is running that this cancel
    // could kill. It has to stop the next file from starting.
    controls(w).cancel_btn->click();
    // One permit covers one finished file. Were another file to finish, the worker would block
    // again and the box awaited below would not come.
    cancelled.release();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    // The files not reached get no lines at all, neither a start nor a "Cancelled by user".
    QCOMPARE(log_lines(controls(w).log_text),
             QStringList({"Starting batch encode of 3 file(s)...",
                          "Note: VP9/WebM encoding can be slow. Please be patient.",
                          "--- Starting file 1/3: a.mp3 ---", "\u2713 a_encoded.mp3: Success",
                          "Completed 1/3 files", "Cancelling encoding..."}));
    QCOMPARE(timeline, QStringList({"[0..3=3] Encoding complete! | start=1 cancel=0"}));
}

void TestWindowBatch::late_cancel_click_does_nothing()
{
    EncoderWindow& w = *window;
    controls(w).file_list->addItems({input("a.mp3", ""), input("b.mp3", "")});
    MessageBoxCloser closer;

    controls(w).encode_btn->click();
    // The main thread handles nothing meanwhile, so every notification, finished included,
    // is still waiting while "Cancel" is enabled and the worker has already stopped.
    QVERIFY(w.batch_run()->worker()->wait(WAIT_MS));
    QVERIFY(controls(w).cancel_btn->isEnabled());
    controls(w).cancel_btn->click();
    QVERIFY(controls(w).cancel_btn->isEnabled());
    // Just the two lines written by the click on the encode button: nothing from the worker has
    // been handled yet, and the cancel click added nothing.
    QCOMPARE(log_lines(controls(w).log_text).size(), 2);

    // Waiting processes events again, so the notifications held back until now arrive, and the
    // batch ends as if the cancel button had not been clicked.
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    QVERIFY(!controls(w).log_text->toPlainText().contains(QStringLiteral("Cancelling")));
    QCOMPARE(log_lines(controls(w).log_text).constLast(), QStringLiteral("Completed 2/2 files"));
    QVERIFY(!controls(w).cancel_btn->isEnabled());
}

void TestWindowBatch::second_batch_starts_afresh()
{
    EncoderWindow& w = *window;
    controls(w).file_list->addItems({input("a.mp3", ""), input("b.mp3", ""), input("c.mp3", "")});
    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    const QString first_log = controls(w).log_text->toPlainText();

    // An empty list refuses the start and leaves the last batch's display alone.
    controls(w).file_list->clear();
    controls(w).encode_btn->click();
    // The default time limit is enough here, as no encoding takes place.
    QTRY_COMPARE(closer.seen.size(), 2);
    QCOMPARE(closer.seen.constLast(), QStringLiteral("No Files|Please add files to encode."));
    QCOMPARE(controls(w).log_text->toPlainText(), first_log);
    // A refused start keeps the previous batch, with its three jobs.
    QCOMPARE(w.batch_run()->jobs().size(), 3);

    controls(w).file_list->addItem(input("d.mp3", "sleep 20"));
    // Connected only now, so the timeline begins with the second batch.
    record_timeline();
    controls(w).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 3, WAIT_MS);
    // The old value 3 lies outside the new range 0..1, so Qt resets it to -1 and setting 0 then
    // counts as a change. The status line still holds the text of the last batch at that moment.
    QCOMPARE(timeline.constFirst(), QStringLiteral("bar :: [0..1=0] Encoding complete! | "
                                                   "start=1 cancel=0"));
    // Five lines in total, so the log was cleared and not continued.
    QCOMPARE(log_lines(controls(w).log_text),
             QStringList({"Starting batch encode of 1 file(s)...",
                          "Note: VP9/WebM encoding can be slow. Please be patient.",
                          "--- Starting file 1/1: d.mp3 ---", "\u2713 d_encoded.mp3: Success",
                          "Completed 1/1 files"}));
    QCOMPARE(controls(w).progress_bar->maximum(), 1);
    QCOMPARE(controls(w).progress_bar->value(), 1);
    QCOMPARE(w.batch_run()->jobs().size(), 1);
}

// FFmpeg gone after start-up: the worker reports every job at once, far ahead of the window.
// Each notification processes pending events; were those calls to nest, the stack would
// grow by a level per queued notification (a large batch would overflow it).
void TestWindowBatch::instant_failures_do_not_nest_notifications()
{
    constexpr int JOBS = 300;
    // The listed inputs are not created either; with no program to launch, nothing gets to read
    // them.
    FFMPEG_PATH = dir->filePath(QStringLiteral("no-such-ffmpeg"));
    EncoderWindow& w = *window;
    for (int i = 0; i < JOBS; ++i)
        controls(w).file_list->addItem(dir->filePath(QStringLiteral("in%1.mp3").arg(i)));

    // Counted in frames, not bytes: a sanitizer's frames are larger, and it may keep local
    // variables on a stack of its own.
    const auto stack_depth = [] {
        // The depth is cut off at 4096 frames. That leaves ample room above the limit of 100
        // tested below, so nesting would still be noticed.
        void* frames[4096];
        return ::backtrace(frames, 4096);
    };
    // Measured in the test itself, so the frames of the test framework underneath cancel out in
    // the difference.
    const int base = stack_depth();
    int deepest = base;
    connect(controls(w).log_text, &QTextEdit::textChanged, this,
            [&] { deepest = std::max(deepest, stack_depth()); });
    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);

    const QStringList lines = log_lines(controls(w).log_text);
    // Two opening lines and three per job (start, failure, count): 2 + 3 * 300 = 902. Fewer would
    // mean a notification was lost on the way.
    QCOMPARE(lines.size(), 2 + 3 * JOBS);
    QCOMPARE(lines.filter(QStringLiteral(": FFmpeg executable could not be launched.")).size(),
             JOBS);
    QCOMPARE(lines.constLast(), QStringLiteral("Completed %1/%1 files").arg(JOBS));
    // Unnested, the deepest log update lies a few dozen frames below this test; nested, each
    // notification the worker is ahead adds a dozen more.
    qDebug("deepest log update %d frames below the test", deepest - base);
    QVERIFY2(deepest - base < 100, qPrintable(QString::number(deepest - base)));
}

// The window's receivers run from its event loop as the worker's notifications reach them,
// never inside the batch's own handling of one; so neither does the batch's end, its box
// included.
void TestWindowBatch::window_hears_the_worker_outside_the_batch()
{
    EncoderWindow& w = *window;
    for (int i = 0; i < 18; ++i)
        controls(w).file_list->addItem(input(QStringLiteral("f%1.wav").arg(i), "output"));
    int inside = 0;
    int log_changes = 0;
    connect(controls(w).log_text, &QTextEdit::textChanged, this, [&] {
        ++log_changes;
        inside += HandlingWatch::depth > 0 ? 1 : 0;
    });
    bool box_inside = true;
    MessageBoxCloser closer([&](QMessageBox*) { box_inside = HandlingWatch::depth > 0; });
    controls(w).encode_btn->click();
    // Every notification the batch handles reaches it as a queued call to it.
    HandlingWatch::watched = w.batch_run();
    const auto unwatch = qScopeGuard([] { HandlingWatch::watched = nullptr; });
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    QCOMPARE(closer.seen.constFirst(), QStringLiteral("Complete|All encoding jobs finished!"));
    QVERIFY(!box_inside);
    QCOMPARE(log_lines(controls(w).log_text).size(), 2 + 3 * 18);
    QVERIFY(log_changes >= 3 * 18);
    QCOMPARE(inside, 0);
}

// What happens to a running batch when the program ends with the window: the child is killed,
// the thread has ended before the window is gone, and notifications still queued for the
// window are dropped with it.
void TestWindowBatch::window_destroyed_mid_batch()
{
    controls(*window).file_list->addItems(
        {input("a.mp3", ""), input("b.mp3", "hang"), input("c.mp3", "")});
    MessageBoxCloser closer;
    controls(*window).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(controls(*window).status_label->text(),
                              QStringLiteral("Encoding file 2/3: b.mp3"), WAIT_MS);
    // Counts the lines in the process id file, which gives the number of children launched so far.
    const auto launched = [this] {
        QFile pids(dir->filePath(QStringLiteral("pids")));
        return pids.open(QIODevice::ReadOnly) ? pids.readAll().count('\n') : 0;
    };
    // The status line can change before the second child has written its id. Waiting for two lines
    // makes sure there is a live process for the window to end.
    QTRY_COMPARE_WITH_TIMEOUT(launched(), 2, WAIT_MS);
    // A QPointer turns null when its object is deleted, so the check after the reset shows that
    // the thread object was gone by the time the window's destructor returned.
    QPointer<QThread> worker = window->batch_run()->worker();

    window.reset();
    QVERIFY(worker.isNull());
    QVERIFY(no_fake_ffmpeg_alive(dir->filePath(QStringLiteral("pids"))));
    // Anything still queued for the window must find nothing to touch: delivered here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // A batch cut short by closing the window announces nothing.
    QVERIFY(closer.seen.isEmpty());
}

void TestWindowBatch::clash_starts_nothing_data()
{
    // The tree: "f path" a file, "d path" a folder, "l link target" a symbolic link. Paths in
    // the expected lines start with "{}", the test's folder.
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("output_folder");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("named");

    QTest::newRow("output over another entry")
        << QStringList{"f a.oga", "f a_encoded.mp3"} << QStringList{"a.oga", "a_encoded.mp3"}
        << QString() << 1
        << QStringList{"The entry {}/a_encoded.mp3 is the output of the entry {}/a.oga"};
    QTest::newRow("output folder holds an entry")
        << QStringList{"d music", "d out", "f music/a.flac", "f out/a_encoded.mp3"}
        << QStringList{"music/a.flac", "out/a_encoded.mp3"} << QStringLiteral("out") << 1
        << QStringList{"The entry {}/out/a_encoded.mp3 is the output of the entry "
                       "{}/music/a.flac"};
    QTest::newRow("output folder through a symbolic link")
        << QStringList{"d music", "d out", "l out-link out", "f music/a.flac",
                       "f out/a_encoded.mp3"}
        << QStringList{"music/a.flac", "out/a_encoded.mp3"} << QStringLiteral("out-link") << 1
        << QStringList{"The entry {}/out/a_encoded.mp3 is the output of the entry "
                       "{}/music/a.flac"};
    QTest::newRow("entry spelled with ..")
        << QStringList{"d sub", "f a.oga", "f a_encoded.mp3"}
        << QStringList{"a.oga", "sub/../a_encoded.mp3"} << QString() << 1
        << QStringList{"The entry {}/sub/../a_encoded.mp3 is the output of the entry {}/a.oga"};
    QTest::newRow("same name from two folders")
        << QStringList{"d c1", "d c2", "d out", "f c1/clip.wav", "f c2/clip.wav"}
        << QStringList{"c1/clip.wav", "c2/clip.wav"} << QStringLiteral("out") << 1
        << QStringList{"{}/out/clip_encoded.mp3 would be written from both {}/c1/clip.wav and "
                       "{}/c2/clip.wav"};
    QTest::newRow("same stem side by side")
        << QStringList{"f clip.mov", "f clip.mp4"} << QStringList{"clip.mov", "clip.mp4"}
        << QString() << 1
        << QStringList{"{}/clip_encoded.mp3 would be written from both {}/clip.mov and "
                       "{}/clip.mp4"};
    QStringList tree;
    QStringList entries;
    QStringList named;
    for (int i = 1; i <= 7; ++i) {
        tree << QStringLiteral("f x%1.mov").arg(i) << QStringLiteral("f x%1.mp4").arg(i);
        entries << QStringLiteral("x%1.mov").arg(i) << QStringLiteral("x%1.mp4").arg(i);
        if (i <= 5) {
            named << QStringLiteral("{}/x%1_encoded.mp3 would be written from both {}/x%1.mov "
                                    "and {}/x%1.mp4")
                         .arg(i);
        }
    }
    QTest::newRow("more than are named")
        << tree << entries << QString() << 7 << (named << QStringLiteral("...and 2 more"));
}

void TestWindowBatch::clash_starts_nothing()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, entries);
    QFETCH(QString, output_folder);
    QFETCH(int, count);
    QFETCH(QStringList, named);

    const QDir root(dir->path());
    // Entries are created in the order given, so a folder has to be listed before the files inside
    // it. Names cannot contain spaces, since a space separates the fields.
    for (const QString& entry : tree) {
        const QStringList parts = entry.split(u' ');
        if (parts.at(0) == u"f") {
            QFile file(root.filePath(parts.at(1)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (parts.at(0) == u"d") {
            QVERIFY(root.mkpath(parts.at(1)));
        } else {
            // The target is relative and is resolved from the folder that holds the link, not from
            // the working directory.
            QVERIFY(QFile::link(parts.at(2), root.filePath(parts.at(1))));
        }
    }
    EncoderWindow& w = *window;
    // filePath() joins the parts without tidying them, so ".." reaches the window as written.
    for (const QString& entry : entries)
        controls(w).file_list->addItem(root.filePath(entry));
    if (!output_folder.isEmpty())
        w.set_output_folder(root.filePath(output_folder));
    // Text already in the log has to survive a refused start.
    controls(w).log_text->setPlainText(QStringLiteral("Completed 2/2 files"));
    const QString before = snapshot();

    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    QTRY_COMPARE(closer.seen.size(), 1);

    // Passing both strings in one call fills the placeholders in a single pass, so a percent sign
    // in a path would not be taken for another placeholder. The number is turned into a string for
    // that reason.
    const QString text =
        QStringLiteral("Nothing was started: %1 output file(s) would overwrite an input or "
                       "another file's output.\n\n%2\n\nRemove or rename those entries, or "
                       "choose another output folder.")
            .arg(QString::number(count), named.join(u'\n').replace("{}", root.path()));
    QCOMPARE(closer.seen.constFirst(), QStringLiteral("Output Clash|") + text);
    QCOMPARE(snapshot(), before);
    QCOMPARE(controls(w).log_text->toPlainText(), QStringLiteral("Completed 2/2 files"));
    // The check comes before a batch is created, not merely before it launches anything.
    QVERIFY(!w.batch_run());
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("pids"))));
}

// Whatever way the same file is spelled, it converts once per entry, to one output.
void TestWindowBatch::same_file_listed_twice_runs_twice()
{
    const QDir root(dir->path());
    QVERIFY(root.mkpath(QStringLiteral("in")));
    QVERIFY(QFile::link(QStringLiteral("in"), root.filePath(QStringLiteral("in-link"))));
    const QString source = input(QStringLiteral("in/a.mp3"), QStringLiteral("output"));
    EncoderWindow& w = *window;
    // Plain twice, through a link, and with "..". All four lead to one output, yet this is no
    // clash because they share one source, unlike clip.mov and clip.mp4 in the table above.
    controls(w).file_list->addItems({source, source, root.filePath(QStringLiteral("in-link/a.mp3")),
                                     root.filePath(QStringLiteral("in/../in/a.mp3"))});
    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    QCOMPARE(closer.seen, QStringList({"Complete|All encoding jobs finished!"}));
    QCOMPARE(log_lines(controls(w).log_text)
                 .filter(QStringLiteral("\u2713 a_encoded.mp3: Success"))
                 .size(),
             4);
    QFile pids(dir->filePath(QStringLiteral("pids")));
    QVERIFY(pids.open(QIODevice::ReadOnly));
    // One line per launch: the repeated entries are really encoded again, not merged into one run.
    QCOMPARE(pids.readAll().count('\n'), 4);
    QVERIFY(QFile::exists(root.filePath(QStringLiteral("in/a_encoded.mp3"))));
}

void TestWindowBatch::wrapper_script_group_ends_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << QStringLiteral("cancel");
    QTest::newRow("time-out") << QStringLiteral("time-out");
    QTest::newRow("window closed") << QStringLiteral("close");
}

// Some systems install "ffmpeg" as a shell script that runs the real one as its child. Ending
// the batch must end that child too, not only the shell.
void TestWindowBatch::wrapper_script_group_ends()
{
    QFETCH(QString, how);
    const QString pids_path = dir->filePath(QStringLiteral("pids"));
    QFile wrapper(dir->filePath(QStringLiteral("ffmpeg")));
    QVERIFY(wrapper.open(QIODevice::WriteOnly));
    // The shell records its own id and then runs the fake as a child, passing all arguments on
    // unchanged, so each encode consists of two processes.
    wrapper.write("#!/bin/sh\necho $$ >> '" + QFile::encodeName(pids_path) +
                  "'\n'" FAKE_FFMPEG "' \"$@\"\n");
    // Closing writes out the buffered script, and it has to happen before the launch because Linux
    // refuses to execute a file that is open for writing.
    wrapper.close();
    QVERIFY(wrapper.setPermissions(wrapper.permissions() | QFileDevice::ExeOwner));
    FFMPEG_PATH = wrapper.fileName();

    EncoderWindow& w = *window;
    // Shortens the limit for one job, so the hanging encode runs into it while the test waits.
    if (how == u"time-out")
        w.set_batch_pace(pace_with_limit(SHORT_JOB_LIMIT));
    controls(w).file_list->addItem(input(QStringLiteral("a.mp3"), QStringLiteral("hang")));
    MessageBoxCloser closer;
    controls(w).encode_btn->click();

    // The shell writes its id first, then the fake its own.
    const auto launched = [&pids_path] {
        QFile pids(pids_path);
        return pids.open(QIODevice::ReadOnly) ? pids.readAll().trimmed().split('\n')
                                              : QList<QByteArray>();
    };
    // An empty file splits into one empty element, so a size of 2 means both ids have been
    // written.
    QTRY_COMPARE_WITH_TIMEOUT(launched().size(), 2, WAIT_MS);
    const int group = launched().at(0).toInt();
    const int encoder = launched().at(1).toInt();
    // The shell leads a process group of its own that the encoder shares. The test is in another
    // group, so ending the whole group does not hit the test as well.
    QCOMPARE(process_state(group).group, group);
    QCOMPARE(process_state(encoder).group, group);
    QVERIFY(group != ::getpgrp());

    // The time-out row needs no action here; the limit set earlier ends the encode.
    if (how == u"cancel") {
        controls(w).cancel_btn->click();
    } else if (how == u"close") {
        window.reset();
    }
    // Once the window is destroyed there is no log left to read and no box to wait for, so that
    // row goes straight to the group check.
    if (how != u"close") {
        QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
        // The time-out text is fixed and speaks of an hour even under the short limit used here.
        const QString message = how == u"cancel"
                                    ? QStringLiteral("Cancelled by user")
                                    : QStringLiteral("Encoding timed out (over 1 hour)");
        QVERIFY(log_lines(controls(w).log_text)
                    .contains(QStringLiteral("\u2717 a_encoded.mp3: ") + message));
    }
    // Looks for members of the group, not for one id, so an encoder that outlived its shell would
    // be found. Polling allows for the moment a killed process takes to disappear.
    QTRY_VERIFY_WITH_TIMEOUT(running_in_group(group).isEmpty(), WAIT_MS);
}

void TestWindowBatch::worker_that_cannot_start()
{
    EncoderWindow& w = *window;
    controls(w).file_list->addItem(input(QStringLiteral("a.mp3"), QStringLiteral("output")));
    // Qt refuses to start a thread whose stack size the system rejects, as it refuses one the
    // system cannot create: a warning, and a thread that neither runs nor finishes.
    BatchRun::Pace pace;
    pace.start_worker = [](QThread& worker) {
        worker.setStackSize(1);
        worker.start();
    };
    w.set_batch_pace(pace);
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^QThread::start: Thread stack")));
    MessageBoxCloser closer;
    controls(w).encode_btn->click();

    QCOMPARE(log_lines(controls(w).log_text),
             QStringList({"Starting batch encode of 1 file(s)...",
                          "Note: VP9/WebM encoding can be slow. Please be patient.",
                          "Encoding could not start: the system would not create a worker "
                          "thread."}));
    QCOMPARE(snapshot(), QStringLiteral("[0..1=0] Encoding could not start | start=1 cancel=0"));
    QVERIFY(closer.seen.isEmpty());

    w.set_batch_pace({});
    controls(w).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    QCOMPARE(closer.seen, QStringList({"Complete|All encoding jobs finished!"}));
    QCOMPARE(log_lines(controls(w).log_text).size(), 5);
    QCOMPARE(log_lines(controls(w).log_text).at(3),
             QStringLiteral("\u2713 a_encoded.mp3: Success"));
}

void TestWindowBatch::file_progress_line_during_and_after_files()
{
    EncoderWindow& w = *window;
    auto* line = w.findChild<QLabel*>(QStringLiteral("file_progress_label"));
    QVERIFY(line != nullptr);
    QVERIFY(line->text().isEmpty());
    // 30 s of media in about 4.5 s, long enough for a time left; then a stream of unknown length.
    controls(w).file_list->addItems(
        {input("known.wav", "stderr   Duration: 00:00:30.00, start: 0.000000\\n\n"
                            "stats 30 150 1000\nexit 0"),
         input("stream.wav", "stats 8 150 500\nexit 0")});

    QStringList at_file_start;
    // Notes what the progress line holds when a file's start is logged. For the second file it has
    // to be empty, so the first file's figures were cleared by then.
    connect(controls(w).log_text, &QTextEdit::textChanged, this, [&] {
        if (controls(w).log_text->document()->lastBlock().text().startsWith(
                QStringLiteral("--- Starting")))
            at_file_start << line->text();
    });
    // The starting text differs from the expected empty string, so a callback that did not run
    // would not pass for a cleared line.
    QString at_the_end = QStringLiteral("not seen");
    MessageBoxCloser closer([&](QMessageBox*) { at_the_end = line->text(); });
    controls(w).encode_btn->click();
    // Queued after the window's own receiver, so it sees what each notification made of the line.
    QList<QStringList> shown(2);
    connect(w.batch_run()->worker(), &EncodingThread::job_progress, this,
            [&](int current) { shown[current - 1] << line->text(); });
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    QCOMPARE(at_file_start, QStringList({"", ""}));
    QCOMPARE(at_the_end, QString());
    QVERIFY(line->text().isEmpty());

    const QRegularExpression known(QStringLiteral(
        "^(\\d+)% of this file \u00b7 \\d+:\\d\\d elapsed( \u00b7 about \\d+ (s|min) left)?$"));
    QVERIFY(shown[0].size() >= 2);
    int last_percent = 0;
    bool time_left_shown = false;
    for (const QString& text : std::as_const(shown[0])) {
        const QRegularExpressionMatch match = known.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QVERIFY2(match.captured(1).toInt() >= last_percent, qPrintable(text));
        last_percent = match.captured(1).toInt();
        // The time left may be absent from some updates, so one sighting is enough.
        time_left_shown = time_left_shown || match.hasCaptured(2);
    }
    // The percentage stops at 99 while the file is being encoded; 100 was not shown.
    QCOMPARE(last_percent, 99);
    QVERIFY(time_left_shown);

    // Needed because the loop below would also pass with no updates at all.
    QVERIFY(!shown[1].isEmpty());
    for (const QString& text : std::as_const(shown[1]))
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+:\\d\\d elapsed$")).match(text).hasMatch(),
                 qPrintable(text));
}

// Each entry says where it stands, as a screen reader hears it, and shows it with an icon and a
// tooltip; its text, the input path, stays as it was. An entry removed while the batch runs is
// marked no more, and one added meanwhile is not marked in its stead.
void TestWindowBatch::each_entry_tells_its_state()
{
    EncoderWindow& w = *window;
    const WindowControls ui(w);
    const QString gate = dir->filePath(QStringLiteral("gate"));
    const QStringList inputs = {input("a.mp3", "output"),
                                input("b.mp3", "output"),
                                input("c.mp3", "stderr first line\\nlast line\\n\nexit 1"),
                                input("d.mp3", "wait-for " + gate + "\noutput"),
                                input("e.mp3", "output"),
                                input("j.mp3", "output"),
                                input("f.mp3", "hang"),
                                input("i.mp3", "output")};
    QVERIFY(QFile(dir->filePath(QStringLiteral("b_encoded.mp3"))).open(QIODevice::WriteOnly));
    ui.file_list->addItems(inputs);
    w.findChild<QComboBox*>(QStringLiteral("existing_outputs_combo"))
        ->setCurrentText(QStringLiteral("Skip"));
    const auto said = [&ui] {
        QStringList states;
        for (int row = 0; row < ui.file_list->count(); ++row)
            states << ui.file_list->item(row)->data(Qt::AccessibleDescriptionRole).toString();
        return states;
    };
    QCOMPARE(said(), QStringList(8));

    MessageBoxCloser closer;
    ui.encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(
        said(),
        QStringList({"Converted", "Skipped", "Failed: last line", "Converting", "Waiting",
                     "Waiting", "Waiting", "Waiting"}),
        WAIT_MS);
    QListWidgetItem* failed = ui.file_list->item(2);
    QCOMPARE(failed->toolTip(), QStringLiteral("last line\nFFmpeg error: first line\nlast line\n") +
                                    QDir::toNativeSeparators(dir->filePath("c_encoded.mp3")));
    QVERIFY(!failed->icon().isNull());
    QVERIFY(failed->icon().cacheKey() != ui.file_list->item(0)->icon().cacheKey());

    // e leaves the list before its turn, which still comes; j is taken out and listed again,
    // keeping the mark it had but no longer followed, and g is listed meanwhile.
    ui.file_list->setCurrentRow(4);
    find_control<QPushButton>(w, "remove_files_btn")->click();
    ui.file_list->addItem(ui.file_list->takeItem(4));
    ui.file_list->addItem(input("g.mp3", "output"));
    QCOMPARE(listed(ui.file_list),
             QStringList({inputs[0], inputs[1], inputs[2], inputs[3], inputs[6], inputs[7],
                          inputs[5], dir->filePath(QStringLiteral("g.mp3"))}));
    QVERIFY(QFile(gate).open(QIODevice::WriteOnly));
    QTRY_COMPARE_WITH_TIMEOUT(ui.status_label->text(), QStringLiteral("Encoding file 7/8: f.mp3"),
                              WAIT_MS);
    QCOMPARE(said(), QStringList({"Converted", "Skipped", "Failed: last line", "Converted",
                                  "Converting", "Waiting", "Waiting", ""}));
    ui.cancel_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    // i's turn never came; j, listed again, is no longer followed.
    QCOMPARE(said(), QStringList({"Converted", "Skipped", "Failed: last line", "Converted",
                                  "Cancelled", "Not converted", "Waiting", ""}));
    QCOMPARE(ui.batch_progress_label->text(),
             QStringLiteral("4 converted \u00b7 1 skipped \u00b7 1 failed \u00b7 cancelled"));

    // An entry added after the batch has no state; a change to the list ends the summary.
    ui.file_list->addItem(input("h.mp3", "output"));
    QCOMPARE(said().constLast(), QString());
    QCOMPARE(ui.batch_progress_label->text(), QString());

    // A new batch starts every entry afresh: what the last one converted is skipped now.
    input("f.mp3", "output");
    ui.encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 2, WAIT_MS);
    QCOMPARE(said(), QStringList({"Skipped", "Skipped", "Failed: last line", "Skipped", "Converted",
                                  "Converted", "Skipped", "Converted", "Converted"}));
    QVERIFY(QRegularExpression(QStringLiteral("^4 converted \u00b7 4 skipped \u00b7 1 failed "
                                              "\u00b7 \\d+:\\d\\d$"))
                .match(ui.batch_progress_label->text())
                .hasMatch());

    // A start that comes to nothing takes the last batch's marks away all the same: they would
    // tell of files that this start has not looked at.
    BatchRun::Pace pace;
    pace.start_worker = [](QThread& worker) {
        worker.setStackSize(1);
        worker.start();
    };
    w.set_batch_pace(pace);
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^QThread::start: Thread stack")));
    ui.encode_btn->click();
    QCOMPARE(ui.status_label->text(), QStringLiteral("Encoding could not start"));
    QCOMPARE(said(), QStringList(9));
    for (int row = 0; row < ui.file_list->count(); ++row) {
        QVERIFY(ui.file_list->item(row)->icon().isNull());
        QVERIFY(ui.file_list->item(row)->toolTip().isEmpty());
    }
}

// "Pause" is offered only while a batch runs. It stops the running FFmpeg and says "Resume"
// until clicked again; Cancel takes it away at once, and the batch's end leaves it as it was.
void TestWindowBatch::pause_button_follows_the_batch()
{
    EncoderWindow& w = *window;
    const WindowControls ui(w);
    auto* pause = find_control<QPushButton>(w, "pause_btn");
    const QString gate = dir->filePath(QStringLiteral("gate"));
    ui.file_list->addItems(
        {input("a.mp3", "wait-for " + gate + "\noutput"), input("b.mp3", "hang")});
    QVERIFY(!pause->isEnabled());
    QCOMPARE(pause->text(), QStringLiteral("Pause"));

    MessageBoxCloser closer;
    ui.encode_btn->click();
    QVERIFY(pause->isEnabled());
    const auto first_pid = [this] {
        QFile pids(dir->filePath(QStringLiteral("pids")));
        return pids.open(QIODevice::ReadOnly) ? pids.readLine().trimmed().toInt() : 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(first_pid() > 0, WAIT_MS);
    const int first = first_pid();

    pause->click();
    QCOMPARE(pause->text(), QStringLiteral("Resume"));
    QVERIFY(pause->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(process_state(first).state, 'T', WAIT_MS);
    pause->click();
    QCOMPARE(pause->text(), QStringLiteral("Pause"));
    QTRY_VERIFY_WITH_TIMEOUT(process_state(first).state != 'T', WAIT_MS);

    // Paused once more in the second file, then cancelled.
    QVERIFY(QFile(gate).open(QIODevice::WriteOnly));
    QTRY_COMPARE_WITH_TIMEOUT(ui.status_label->text(), QStringLiteral("Encoding file 2/2: b.mp3"),
                              WAIT_MS);
    QVERIFY(pause->isEnabled());
    pause->click();
    QCOMPARE(pause->text(), QStringLiteral("Resume"));
    ui.cancel_btn->click();
    QVERIFY(!pause->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    QVERIFY(!pause->isEnabled());
    QCOMPARE(pause->text(), QStringLiteral("Pause"));
    QCOMPARE(log_lines(ui.log_text).filter(QStringLiteral("Cancelled by user")).size(), 1);
}

void TestWindowBatch::a_failed_entry_names_the_cause_data()
{
    // What the real FFmpeg 5.1 wrote on standard error for these failures.
    QTest::addColumn<QString>("error_text");
    QTest::addColumn<QString>("cause");
    QTest::newRow("sample rate refused") << "opus_sample_rate.txt"
                                         << "libopus: Specified sample rate 44100 is not supported";
    QTest::newRow("missing input") << "missing_input.txt"
                                   << "03 Gone.flac: No such file or directory";
    QTest::newRow("full disk") << "full_disk.txt"
                               << "av_interleaved_write_frame(): No space left on device";
}

// The entry says why its file failed, where FFmpeg's last line says only that it did; the log's
// line stays the worker's message.
void TestWindowBatch::a_failed_entry_names_the_cause()
{
    QFETCH(QString, error_text);
    QFETCH(QString, cause);
    const QString text_file = QFINDTESTDATA("ffmpeg_errors/" + error_text);
    QVERIFY(!text_file.isEmpty());
    QFile text(text_file);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QString tail = QString::fromUtf8(text.readAll()).replace(u'\r', u'\n').right(500);

    EncoderWindow& w = *window;
    const WindowControls ui(w);
    ui.file_list->addItem(input("a.flac", "stderr-file " + text_file + "\nexit 1"));
    MessageBoxCloser closer;
    ui.encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    QListWidgetItem* entry = ui.file_list->item(0);
    QCOMPARE(entry->data(Qt::AccessibleDescriptionRole).toString(), "Failed: " + cause);
    const QString message = "FFmpeg error: " + tail;
    QCOMPARE(entry->toolTip(), cause + u'\n' + message.trimmed() + u'\n' +
                                   QDir::toNativeSeparators(dir->filePath("a_encoded.mp3")));
    QVERIFY2(ui.log_text->toPlainText().contains("\u2717 a_encoded.mp3: " + message.trimmed()),
             qPrintable(ui.log_text->toPlainText()));
}

int main(int argc, char** argv)
{
    HandlingWatch app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestWindowBatch test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_window_batch.moc"
