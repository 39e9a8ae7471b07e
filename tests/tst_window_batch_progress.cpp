// How the window follows a whole batch beside its specified display: the batch line, counted
// in media time when ffprobe has read every length and in files otherwise, and what a desktop
// hears of the batch (a fake one here; the real one is tested on a private bus).

#include "batch/batch_desktop.h"
#include "encoding/ffmpeg_path.h"
#include "support/fake_batch_desktop.h"
#include "support/fake_ffmpeg.h"
#include "support/processes.h"
#include "support/test_limits.h"
#include "support/window_controls.h"
#include "support/window_test_helpers.h"
#include "ui/encoder_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <functional>

class TestWindowBatchProgress : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void batch_line_gives_time_left_after_warm_up();
    void desktop_hears_the_batch_data();
    void desktop_hears_the_batch();
    void desktop_told_only_when_the_end_goes_unseen_data();
    void desktop_told_only_when_the_end_goes_unseen();
    void desktop_hears_the_end_when_the_window_goes();
    void refused_start_tells_the_desktop_nothing();
    void when_done_offers_what_the_system_allows();
    void when_done_data();
    void when_done();

private:
    QString input(const QString& name, const QString& script);
    // An ffmpeg in a folder of its own, with an ffprobe beside it when asked.
    void use_ffmpeg_with_ffprobe(bool with_ffprobe);
    // Runs the listed files as one batch, answering the "Complete" box.
    void run_batch(const QStringList& files);

    std::unique_ptr<QTemporaryDir> dir;
    FakeDesktop desktop; // outlives the window, as start-up's does
    std::unique_ptr<EncoderWindow> window;
};

void TestWindowBatchProgress::init()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    qputenv("FAKE_FFMPEG_PIDS", dir->filePath(QStringLiteral("pids")).toLocal8Bit());
    desktop = FakeDesktop();
    window = std::make_unique<EncoderWindow>();
    window->set_desktop(&desktop);
    // Lengths read at once and without pauses, so that a slow machine does not stretch the test.
    BatchRun::Pace pace;
    pace.duration_pace = {DurationReader::PROBE_LIMIT, 1.0, std::chrono::milliseconds(0), false};
    window->set_batch_pace(pace);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestWindowBatchProgress::cleanup()
{
    window.reset();
    QVERIFY(no_fake_ffmpeg_alive(dir->filePath(QStringLiteral("pids"))));
    qunsetenv("FAKE_FFMPEG_PIDS");
    dir.reset();
}

QString TestWindowBatchProgress::input(const QString& name, const QString& script)
{
    return fake_ffmpeg_input(dir->path(), name, script);
}

void TestWindowBatchProgress::use_ffmpeg_with_ffprobe(bool with_ffprobe)
{
    use_fake_ffmpeg_with_ffprobe(dir->path(), with_ffprobe);
}

void TestWindowBatchProgress::run_batch(const QStringList& files)
{
    MessageBoxCloser closer;
    controls(*window).file_list->addItems(files);
    controls(*window).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
}

void TestWindowBatchProgress::batch_line_gives_time_left_after_warm_up()
{
    use_ffmpeg_with_ffprobe(true);
    EncoderWindow& w = *window;
    auto* line = w.findChild<QLabel*>(QStringLiteral("batch_progress_label"));
    // 60 s of media in about 6 s, past the warm-up.
    const QString file = input("long.wav", "probe duration 60\n"
                                           "stderr   Duration: 00:00:60.00, start: 0.000000\\n\n"
                                           "stats 40 150 1500\nexit 0");
    QStringList shown;
    desktop.on_progress = [&] { shown << line->text(); };
    MessageBoxCloser closer;
    controls(w).file_list->addItem(file);
    controls(w).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    const QRegularExpression with_left(
        QStringLiteral("^File 1 of 1 \u00b7 (\\d+)% of the batch \u00b7 \\d+:\\d\\d elapsed \u00b7 "
                       "about .+ left$"));
    const QStringList estimated = shown.filter(with_left);
    QVERIFY2(!estimated.isEmpty(), qPrintable(shown.join(u'\n')));
    // None before the warm-up, although the batch has moved on by then: lines under five
    // seconds of the batch's time that show some progress give no time left.
    const QRegularExpression early(
        QStringLiteral("^File 1 of 1 \u00b7 ([1-9]\\d*)% of the batch \u00b7 0:0[0-4] elapsed"));
    const QStringList early_lines = shown.filter(early);
    QVERIFY2(!early_lines.isEmpty(), qPrintable(shown.join(u'\n')));
    for (const QString& shown_line : early_lines)
        QVERIFY2(!with_left.match(shown_line).hasMatch(), qPrintable(shown_line));
    QVERIFY(line->text().startsWith(QStringLiteral("1 converted \u00b7 ")));
}

void TestWindowBatchProgress::desktop_hears_the_batch_data()
{
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<int>("cancel_at"); // 0 for no cancel
    QTest::addColumn<QString>("end");

    QTest::newRow("all converted") << QStringList{"", ""} << 0 << "ended 2 0 whole quiet";
    QTest::newRow("one failed") << QStringList{"", "exit 1", ""} << 0 << "ended 2 1 whole quiet";
    // The job the cancel stops is no failure of its own.
    QTest::newRow("cancelled") << QStringList{"", "hang", ""} << 2 << "ended 1 0 cancelled quiet";
}

void TestWindowBatchProgress::desktop_hears_the_batch()
{
    QFETCH(QStringList, scripts);
    QFETCH(int, cancel_at);
    QFETCH(QString, end);
    EncoderWindow& w = *window;
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
    for (int i = 0; i < scripts.size(); ++i)
        controls(w).file_list->addItem(input(QStringLiteral("f%1.mp3").arg(i + 1), scripts[i]));
    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    QCOMPARE(desktop.calls.value(0), QStringLiteral("started %1").arg(scripts.size()));
    if (cancel_at > 0) {
        QTRY_COMPARE_WITH_TIMEOUT(
            controls(w).status_label->text(),
            QStringLiteral("Encoding file %1/%2: f%1.mp3").arg(cancel_at).arg(scripts.size()),
            WAIT_MS);
        controls(w).cancel_btn->click();
    }
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    QCOMPARE(desktop.calls.constLast(), end);
    QCOMPARE(desktop.calls.filter(QStringLiteral("started")).size(), 1);
    QCOMPARE(desktop.calls.filter(QStringLiteral("ended")).size(), 1);
    // The taskbar's figure is the batch line's: it rises, and reaches the end with the batch.
    double last = 0;
    for (const QString& call : desktop.calls.filter(QStringLiteral("progress"))) {
        const double fraction = call.section(u' ', 1).toDouble();
        QVERIFY2(fraction >= last, qPrintable(desktop.calls.join(u'\n')));
        last = fraction;
    }
    QCOMPARE(last, cancel_at > 0 ? double(cancel_at) / scripts.size() : 1.0);
}

void TestWindowBatchProgress::desktop_told_only_when_the_end_goes_unseen_data()
{
    QTest::addColumn<bool>("window_in_front");
    QTest::newRow("window in front") << true;
    QTest::newRow("another window in front") << false;
}

void TestWindowBatchProgress::desktop_told_only_when_the_end_goes_unseen()
{
    QFETCH(bool, window_in_front);
    EncoderWindow& w = *window;
    QWidget other;
    if (window_in_front) {
        w.activateWindow();
        QTRY_VERIFY(w.isActiveWindow());
    } else {
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        QVERIFY(!w.isActiveWindow());
    }
    run_batch({input("a.mp3", "")});
    QCOMPARE(desktop.calls.constLast(),
             QStringLiteral("ended 1 0 whole ") + (window_in_front ? "quiet" : "told"));
}

void TestWindowBatchProgress::desktop_hears_the_end_when_the_window_goes()
{
    controls(*window).file_list->addItems({input("a.mp3", ""), input("b.mp3", "hang")});
    MessageBoxCloser closer;
    controls(*window).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(controls(*window).status_label->text(),
                              QStringLiteral("Encoding file 2/2: b.mp3"), WAIT_MS);
    window.reset();
    QCOMPARE(desktop.calls.filter(QStringLiteral("ended")),
             QStringList{QStringLiteral("ended 1 0 whole quiet")});
    QVERIFY(closer.seen.isEmpty());
}

void TestWindowBatchProgress::refused_start_tells_the_desktop_nothing()
{
    MessageBoxCloser closer;
    controls(*window).encode_btn->click(); // no files
    QTRY_COMPARE(closer.seen.size(), 1);
    controls(*window).file_list->addItems(
        {input("a.mp3", ""), input("a.wav", "")}); // one output for both
    controls(*window).encode_btn->click();
    QTRY_COMPARE(closer.seen.size(), 2);
    QVERIFY(closer.seen.constLast().startsWith(QStringLiteral("Output Clash|")));
    QVERIFY(desktop.calls.isEmpty());
}

void TestWindowBatchProgress::when_done_offers_what_the_system_allows()
{
    auto* choice = window->findChild<QComboBox*>(QStringLiteral("when_done_combo"));
    QVERIFY(choice != nullptr);
    QCOMPARE(choice->currentText(), QStringLiteral("Do nothing"));
    const auto offered = [choice](int row) {
        auto* model = qobject_cast<QStandardItemModel*>(choice->model());
        return model->item(row)->isEnabled();
    };
    const auto tip = [choice](int row) {
        return choice->itemData(row, Qt::ToolTipRole).toString();
    };
    // Until the system has answered, neither is offered.
    QVERIFY(offered(0) && offered(1) && !offered(2) && !offered(3));
    QVERIFY(desktop.power_answer);
    desktop.power_answer({true, false});
    QVERIFY(offered(2));
    QVERIFY(tip(2).isEmpty());
    QVERIFY(!offered(3));
    QCOMPARE(tip(3), QStringLiteral("The system does not let this session power off the computer"));
}

namespace {

// The countdown is shortened for the tests: the box says this much at the start.
constexpr int WHEN_DONE_DELAY_S = 3;

// What the countdown box says at each of its seconds, from the first.
QStringList counting(const QString& text)
{
    QStringList texts;
    for (int left = WHEN_DONE_DELAY_S; left > 0; --left)
        texts << text.arg(left);
    return texts;
}

// The box of a batch after which nothing is to happen.
QStringList complete_box()
{
    return {QStringLiteral("Complete|All encoding jobs finished!")};
}

} // namespace

void TestWindowBatchProgress::when_done_data()
{
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<int>("cancel_at");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("countdown_runs_out");
    QTest::addColumn<QStringList>("said"); // the countdown's texts, or the plain "Complete" box
    QTest::addColumn<QString>("carried");  // the desktop's last call, or "closed"

    const QStringList complete = complete_box();
    QTest::newRow("suspend after a clean batch") << QStringList{"", ""} << 0 << "Suspend" << true
                                                 << counting("Suspending in %1 s") << "suspend";
    QTest::newRow("power off after a clean batch")
        << QStringList{""} << 0 << "Power off" << true << counting("Powering off in %1 s")
        << "power off";
    QTest::newRow("quit after a clean batch") << QStringList{""} << 0 << "Quit Quillmoth" << true
                                              << counting("Quitting Quillmoth in %1 s") << "closed";
    QTest::newRow("cancelled in the box") << QStringList{""} << 0 << "Suspend" << false
                                          << counting("Suspending in %1 s").mid(0, 1) << "ended";
    QTest::newRow("a failed file")
        << QStringList{"", "exit 1"} << 0 << "Suspend" << false << complete << "ended";
    QTest::newRow("a cancelled batch")
        << QStringList{"", "hang"} << 2 << "Suspend" << false << complete << "ended";
}

void TestWindowBatchProgress::when_done()
{
    QFETCH(QStringList, scripts);
    QFETCH(int, cancel_at);
    QFETCH(QString, choice);
    QFETCH(bool, countdown_runs_out);
    QFETCH(QStringList, said);
    QFETCH(QString, carried);
    BatchRun::Pace pace;
    pace.when_done_delay = std::chrono::seconds(WHEN_DONE_DELAY_S);
    window->set_batch_pace(pace);
    desktop.power_answer({true, true});
    auto* when_done = window->findChild<QComboBox*>(QStringLiteral("when_done_combo"));
    // The first file waits until the choice below is made, so that it is made while the batch
    // runs, however slow the machine.
    const QString gate = dir->filePath(QStringLiteral("gate"));
    scripts[0].prepend(QStringLiteral("wait-for %1\n").arg(gate));
    for (int i = 0; i < scripts.size(); ++i)
        controls(*window).file_list->addItem(
            input(QStringLiteral("f%1.mp3").arg(i + 1), scripts[i]));

    // The countdown box: Cancel as the default that has the focus, a tick a second, and what it
    // says at each tick, which the test gives it itself instead of waiting for the seconds.
    QStringList seen;
    bool cancel_is_default = false;
    int tick_interval_ms = 0;
    act_on_next_modal<QMessageBox>([&](QMessageBox* opened) {
        QAbstractButton* cancel = opened->button(QMessageBox::Cancel);
        auto* tick = opened->findChild<QTimer*>(QStringLiteral("countdown_tick"));
        if (tick == nullptr || cancel == nullptr) {
            seen << opened->windowTitle() + u'|' + opened->text();
            opened->button(QMessageBox::Ok)->click();
            return;
        }
        // The focus the box gives Cancel, whether or not the box is the active window yet.
        cancel_is_default = opened->defaultButton() == cancel && opened->focusWidget() == cancel;
        tick_interval_ms = tick->interval();
        tick->stop();
        seen << opened->informativeText();
        if (countdown_runs_out) {
            for (int ticks = 0; ticks <= WHEN_DONE_DELAY_S && opened->isVisible(); ++ticks) {
                QMetaMethod::fromSignal(&QTimer::timeout).invoke(tick, Qt::DirectConnection);
                if (opened->isVisible())
                    seen << opened->informativeText();
            }
        }
        if (opened->isVisible()) {
            if (countdown_runs_out)
                seen << QStringLiteral("still open a second after the end");
            cancel->click();
        }
    });
    controls(*window).encode_btn->click();
    // Chosen while the batch runs, as it may be.
    when_done->setCurrentText(choice);
    QVERIFY(QFile(gate).open(QIODevice::WriteOnly));
    if (cancel_at > 0) {
        QTRY_COMPARE_WITH_TIMEOUT(
            controls(*window).status_label->text(),
            QStringLiteral("Encoding file %1/%2: f%1.mp3").arg(cancel_at).arg(scripts.size()),
            WAIT_MS);
        controls(*window).cancel_btn->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty() && QApplication::activeModalWidget() == nullptr,
                             WAIT_MS);
    QCOMPARE(seen, said);
    if (said != complete_box()) {
        QVERIFY(cancel_is_default);
        QCOMPARE(tick_interval_ms, 1000);
    }
    // It belongs to the batch that ended: back to "Do nothing", whatever became of it.
    QCOMPARE(when_done->currentText(), QStringLiteral("Do nothing"));
    if (carried == u"closed") {
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), WAIT_MS);
        return;
    }
    QVERIFY(window->isVisible());
    QCOMPARE(desktop.calls.constLast().section(u' ', 0, 0) == u"ended" ? QStringLiteral("ended")
                                                                       : desktop.calls.constLast(),
             carried);
    QVERIFY(desktop.calls.filter(QStringLiteral("suspend")).size() +
                desktop.calls.filter(QStringLiteral("power off")).size() ==
            (countdown_runs_out ? 1 : 0));
}

QTEST_MAIN(TestWindowBatchProgress)
#include "tst_window_batch_progress.moc"
