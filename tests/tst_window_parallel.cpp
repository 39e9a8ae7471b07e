// The window running several files at once through the fake ffmpeg: the spin box that asks for
// it, the log, the bar, the status line and each entry while they run side by side, and the
// window closed with all of them running.

#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "support/fake_ffmpeg.h"
#include "support/processes.h"
#include "support/test_limits.h"
#include "support/window_controls.h"
#include "support/window_test_helpers.h"
#include "ui/encoder_window.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <memory>

class TestWindowParallel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void files_at_once_offers_one_to_every_thread();
    void three_at_once_and_each_file_told();
    void each_running_entry_tells_its_share();
    void closing_the_window_ends_every_child();
    void a_full_disk_shows_one_box_until_the_batch_goes_on();

private:
    // A file the fake ffmpeg reads as its script: `before`, then it notes its start, waits until
    // the test lets it go (a file named go-NAME), runs `ending` and notes its end.
    QString input(const QString& name, const QString& ending, const QString& before = {});
    void let_go(const QString& name);
    QStringList notes() const;
    QStringList said() const;
    // The spin box set to `count` as a user would, or false when this machine offers fewer.
    bool ask_for(int count);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<EncoderWindow> window;
};

void TestWindowParallel::init()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    qputenv("FAKE_FFMPEG_PIDS", dir->filePath(QStringLiteral("pids")).toLocal8Bit());
    window = std::make_unique<EncoderWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestWindowParallel::cleanup()
{
    window.reset();
    WAIT_UNTIL(no_fake_ffmpeg_alive(dir->filePath(QStringLiteral("pids"))));
    qunsetenv("FAKE_FFMPEG_PIDS");
    dir.reset();
}

QString TestWindowParallel::input(const QString& name, const QString& ending, const QString& before)
{
    const QString notes = dir->filePath(QStringLiteral("notes"));
    return fake_ffmpeg_input(
        dir->path(), name + QStringLiteral(".mp3"),
        QStringLiteral("%1\nnote %2 start %3\nwait-for %4\n%5\nnote %2 end %3")
            .arg(before, notes, name, dir->filePath(QStringLiteral("go-") + name), ending));
}

void TestWindowParallel::let_go(const QString& name)
{
    QFile go(dir->filePath(QStringLiteral("go-") + name));
    QVERIFY(go.open(QIODevice::WriteOnly));
}

QStringList TestWindowParallel::notes() const
{
    QFile file(dir->filePath(QStringLiteral("notes")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList TestWindowParallel::said() const
{
    const QListWidget* list = controls(*window).file_list;
    QStringList states;
    for (int row = 0; row < list->count(); ++row)
        states << list->item(row)->data(Qt::AccessibleDescriptionRole).toString();
    return states;
}

bool TestWindowParallel::ask_for(int count)
{
    auto* spin = find_control<QSpinBox>(*window, "files_at_once_spin");
    if (spin->maximum() < count)
        return false;
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(count));
    return spin->value() == count;
}

void TestWindowParallel::files_at_once_offers_one_to_every_thread()
{
    const auto* spin = find_control<QSpinBox>(*window, "files_at_once_spin");
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), std::max(QThread::idealThreadCount(), 1));
    QCOMPARE(spin->value(), 1);
    QCOMPARE(spin->accessibleName(), QStringLiteral("Files at once"));
}

void TestWindowParallel::three_at_once_and_each_file_told()
{
    if (!ask_for(3))
        QSKIP("three files at once need three processor threads");
    EncoderWindow& w = *window;
    const WindowControls ui(w);
    const QStringList names{"a", "b", "c", "d", "e", "f"};
    for (const QString& name : names) {
        ui.file_list->addItem(name == u"c" ? input(name, "stderr Invalid data found\nexit 1")
                                           : input(name, "output"));
    }
    // At every log change and bar value: the bar's range and the status line.
    QStringList shown;
    const auto snapshot = [&ui] {
        return QStringLiteral("[%1..%2=%3] %4")
            .arg(ui.progress_bar->minimum())
            .arg(ui.progress_bar->maximum())
            .arg(ui.progress_bar->value())
            .arg(ui.status_label->text());
    };
    QList<int> bar_values;
    connect(ui.log_text, &QTextEdit::textChanged, this, [&] {
        shown << ui.log_text->document()->lastBlock().text() + QStringLiteral(" :: ") + snapshot();
    });
    connect(ui.progress_bar, &QProgressBar::valueChanged, this, [&](int value) {
        bar_values << value;
        shown << QStringLiteral("bar :: ") + snapshot();
    });
    MessageBoxCloser closer;
    ui.encode_btn->click();

    const auto started = [this] { return notes().filter(QStringLiteral("start ")).size(); };
    WAIT_UNTIL(started() == 3);
    WAIT_UNTIL(said() == QStringList({"Converting", "Converting", "Converting", "Waiting",
                                      "Waiting", "Waiting"}));
    WAIT_UNTIL(ui.file_progress_label->text() == QStringLiteral("3 files at once"));
    // In an order unlike the list's, one at a time: each end lets the next in the list start,
    // never a fourth beside three.
    const QStringList ends{"b", "d", "a", "f", "c", "e"};
    for (qsizetype k = 0; k < ends.size(); ++k) {
        let_go(ends[k]);
        WAIT_UNTIL(
            log_lines(ui.log_text).contains(QStringLiteral("Completed %1/6 files").arg(k + 1)));
        WAIT_UNTIL(started() == std::min<qsizetype>(names.size(), k + 4));
    }
    WAIT_UNTIL(closer.seen.size() == 1);

    QCOMPARE(closer.seen, QStringList({"Complete|All encoding jobs finished!"}));
    QCOMPARE(most_at_once(notes()), 3);
    const QStringList lines = log_lines(ui.log_text);
    QCOMPARE(lines.mid(0, 2), QStringList({"Starting batch encode of 6 file(s)...",
                                           "Note: VP9/WebM encoding can be slow. Please be "
                                           "patient."}));
    QCOMPARE(lines.size(), 2 + 3 * 6);
    // Each file's result and its count together, the counts rising by one in the order the
    // files ended, each after that file's start.
    for (qsizetype k = 0; k < ends.size(); ++k) {
        const QString name = ends[k];
        const qsizetype count = lines.indexOf(QStringLiteral("Completed %1/6 files").arg(k + 1));
        QVERIFY2(count > 0, qPrintable(QString::number(k + 1)));
        const QString result =
            name == u"c" ? QStringLiteral("\u2717 c_encoded.mp3: FFmpeg error: Invalid data found")
                         : QStringLiteral("\u2713 %1_encoded.mp3: Success").arg(name);
        QCOMPARE(lines.at(count - 1), result);
        const qsizetype position = names.indexOf(name) + 1;
        const QString start =
            QStringLiteral("--- Starting file %1/6: %2.mp3 ---").arg(position).arg(name);
        QCOMPARE(lines.count(start), 1);
        QVERIFY2(lines.indexOf(start) < count - 1, qPrintable(start));
    }

    // The bar shows the batch's share throughout, never busy and never going back, and ends
    // full; the status line names the file that started last. (These files tell FFmpeg no
    // length, so the share moves a file at a time.)
    QVERIFY(bar_values.size() >= 2);
    QCOMPARE(bar_values.last(), 6);
    QVERIFY2(std::is_sorted(bar_values.begin(), bar_values.end() - 1),
             qPrintable(shown.join(u'\n')));
    QCOMPARE(bar_values.at(bar_values.size() - 2), 1000);
    for (const QString& seen : std::as_const(shown)) {
        QVERIFY2(seen.contains(QStringLiteral(" :: [0..6=")) ||
                     seen.contains(QStringLiteral(" :: [0..1000=")),
                 qPrintable(seen));
        static const QRegularExpression starting(
            QStringLiteral("^--- Starting file (\\d)/6: (\\w\\.mp3) --- :: .*\\] (.*)$"));
        const QRegularExpressionMatch match = starting.match(seen);
        if (match.hasMatch()) {
            QCOMPARE(
                match.captured(3),
                QStringLiteral("Encoding file %1/6: %2").arg(match.captured(1), match.captured(2)));
        }
    }
    QCOMPARE(said(), QStringList({"Converted", "Converted", "Failed: Invalid data found",
                                  "Converted", "Converted", "Converted"}));
    QVERIFY(ui.file_progress_label->text().isEmpty());
    for (const QString& name : names) {
        QCOMPARE(QFile::exists(dir->filePath(name + QStringLiteral("_encoded.mp3"))), name != u"c");
    }
}

void TestWindowParallel::each_running_entry_tells_its_share()
{
    if (!ask_for(2))
        QSKIP("two files at once need two processor threads");
    const WindowControls ui(*window);
    // 15 s of 30 s, then each holds until let go: half done.
    const QString half = QStringLiteral("stderr   Duration: 00:00:30.00, start: 0.000000\\n\n"
                                        "stats 10 20 1500");
    ui.file_list->addItems({input("a", "output", half), input("b", "output", half)});
    MessageBoxCloser closer;
    ui.encode_btn->click();

    const auto shares_said = [this] {
        static const QRegularExpression share(QStringLiteral("^Converting, (\\d+)%$"));
        return std::ranges::all_of(said(), [](const QString& text) {
            const QRegularExpressionMatch match = share.match(text);
            return match.hasMatch() && match.captured(1).toInt() > 0 &&
                   match.captured(1).toInt() <= 50;
        });
    };
    WAIT_UNTIL(notes().filter(QStringLiteral("start ")).size() == 2);
    WAIT_UNTIL(shares_said());
    QVERIFY2(ui.file_progress_label->text().startsWith(QStringLiteral("2 files at once")),
             qPrintable(ui.file_progress_label->text()));
    let_go(QStringLiteral("a"));
    let_go(QStringLiteral("b"));
    WAIT_UNTIL(closer.seen.size() == 1);
    QCOMPARE(said(), QStringList({"Converted", "Converted"}));
}

void TestWindowParallel::closing_the_window_ends_every_child()
{
    if (!ask_for(3))
        QSKIP("three files at once need three processor threads");
    // Long beyond a close, and short enough that a child the close missed times out well
    // within the test's limit, where its message shows it.
    window->set_batch_pace(pace_with_limit(std::chrono::milliseconds(WAIT_MS / 3)));
    const WindowControls ui(*window);
    const QStringList names{"a", "b", "c", "d"};
    // Each writes part of its output before it notes its start, and then never ends.
    for (const QString& name : names)
        ui.file_list->addItem(input(name, QString(), QStringLiteral("output")));
    MessageBoxCloser closer;
    ui.encode_btn->click();
    // Heard on the worker's threads, since the window goes before it could hear them.
    QMutex lock;
    QStringList ended;
    connect(
        window->batch_run()->worker(), &EncodingThread::job_complete, this,
        [&](const QString& output, bool, const QString& message) {
            const QMutexLocker locker(&lock);
            ended << QFileInfo(output).fileName() + QStringLiteral(": ") + message;
        },
        Qt::DirectConnection);
    WAIT_UNTIL(notes().size() == 3);

    window.reset();
    const QMutexLocker locker(&lock);
    ended.sort();
    QCOMPARE(ended,
             QStringList({"a_encoded.mp3: Cancelled by user", "b_encoded.mp3: Cancelled by user",
                          "c_encoded.mp3: Cancelled by user"}));
    QVERIFY(no_fake_ffmpeg_alive(dir->filePath(QStringLiteral("pids"))));
    QVERIFY(processes_naming(dir->path()).isEmpty());
    QCOMPARE(notes().size(), 3);
    // Neither an output's name nor a file written aside is left.
    QStringList left = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QCOMPARE(left, QStringList({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "notes", "pids"}));
    QVERIFY(closer.seen.isEmpty());
}

// With four at once the last files all meet the full disk: one "Output Disk Full" box at a
// time, gone when Resume goes on and when the batch ends.
void TestWindowParallel::a_full_disk_shows_one_box_until_the_batch_goes_on()
{
    if (!ask_for(4))
        QSKIP("four files at once need four processor threads");
    const WindowControls ui(*window);
    const QString full =
        QStringLiteral("stderr av_interleaved_write_frame(): No space left on device\\n\nexit 1");
    for (const char* name : {"a", "b", "c", "d"})
        ui.file_list->addItem(input(QLatin1String(name), full));
    const auto room_boxes = [this] {
        int shown = 0;
        for (const QMessageBox* box : window->findChildren<QMessageBox*>()) {
            if (box->objectName() == u"out_of_room_box" && box->isVisible())
                ++shown;
        }
        return shown;
    };
    int boxes_at_the_end = -1;
    MessageBoxCloser closer([&](QMessageBox*) { boxes_at_the_end = room_boxes(); });
    ui.encode_btn->click();
    WAIT_UNTIL(notes().filter(QStringLiteral("start ")).size() == 4);
    // The first fails beside three running files: the batch holds and says so in one box,
    // however often the full disk is told again meanwhile.
    let_go(QStringLiteral("a"));
    WAIT_UNTIL(window->batch_run()->is_paused());
    QCOMPARE(room_boxes(), 1);
    BatchRun* const batch = window->batch_run();
    Q_EMIT batch->out_of_room(1, QStringLiteral("Output Disk Full"), QStringLiteral("again"));
    QCOMPARE(room_boxes(), 1);
    // Resume takes it away.
    find_control<QPushButton>(*window, "pause_btn")->click();
    QCOMPARE(room_boxes(), 0);
    // The next holds again; a cancel then ends the batch, and its box goes with it.
    let_go(QStringLiteral("b"));
    WAIT_UNTIL(window->batch_run()->is_paused());
    QCOMPARE(room_boxes(), 1);
    ui.cancel_btn->click();
    WAIT_UNTIL(closer.seen.size() == 1);
    QCOMPARE(boxes_at_the_end, 0);
    QCOMPARE(room_boxes(), 0);
}

QTEST_MAIN(TestWindowParallel)
#include "tst_window_parallel.moc"
