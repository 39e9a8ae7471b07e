// How the window's main thread fares during a long batch: a 500-job batch through a fast
// fake ffmpeg (offscreen), sampled by a 1 ms timer whose gaps are the event loop's stalls;
// then a few jobs whose child writes stats lines as fast as it can, sampled the same way; then
// the display's own cost per job early and late in a 500-job log.

#include "encoding/ffmpeg_path.h"
#include "loop_sampler.h"
#include "support/window_controls.h"
#include "ui/encoder_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <vector>

namespace {

constexpr int JOBS = 500;

} // namespace

class BenchWindowBatch : public QObject
{
public:
    int run();

private:
    void close_complete_box();
    void measure_batch();
    void measure_stats_flood();
    void measure_display_cost();

    // No input exists there, but outputs can be written aside beside them.
    QTemporaryDir inputs;
    EncoderWindow window;
    bool box_closed = false;
};

void BenchWindowBatch::close_complete_box()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr)
        return;
    box_closed = true;
    box->button(QMessageBox::Ok)->click();
}

void BenchWindowBatch::measure_batch()
{
    // No input exists, so the fake reads its script from the environment: exit at once.
    qputenv("FAKE_FFMPEG_SCRIPT", "");
    for (int i = 0; i < JOBS; ++i)
        controls(window).file_list->addItem(inputs.filePath(QStringLiteral("in_%1.mp3").arg(i)));

    LoopSampler sampler([this] { close_complete_box(); });

    std::vector<double> completed_at(JOBS + 1, 0);
    sampler.start();
    window.start_encoding();
    connect(window.batch_run()->worker(), &EncodingThread::job_complete, this,
            [&](const QString&, bool, const QString&, int completed) {
                completed_at[size_t(completed)] = sampler.elapsed_ms();
            });
    while (!box_closed)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sampler.stop();
    const double total_ms = sampler.elapsed_ms();

    std::vector<double> per_job(JOBS + 1, 0);
    for (int i = 2; i <= JOBS; ++i)
        per_job[size_t(i)] = completed_at[size_t(i)] - completed_at[size_t(i - 1)];
    const double early = median_of(per_job, 41, 61);
    const double late = median_of(per_job, JOBS - 19, JOBS + 1);
    const bool all_ok =
        controls(window).log_text->toPlainText().count(QStringLiteral("\u2713")) == JOBS;

    std::printf("batch of %d jobs (fake ffmpeg, offscreen): %.0f ms, all succeeded: %s\n", JOBS,
                total_ms, all_ok ? "yes" : "NO");
    sampler.print_gaps();
    std::printf("  wall time per job, median near job 50:  %.2f ms\n", early);
    std::printf("  wall time per job, median near job 500: %.2f ms\n", late);
}

void BenchWindowBatch::measure_stats_flood()
{
    constexpr int FLOOD_JOBS = 4;
    constexpr long long FLOOD_BYTES = 100LL * 1000 * 1000;
    qputenv("FAKE_FFMPEG_SCRIPT", "stderr   Duration: 10:00:00.00, start: 0.000000\\n;"
                                  "stats-fill " +
                                      QByteArray::number(FLOOD_BYTES) + " 10;exit 0");
    controls(window).file_list->clear();
    for (int i = 0; i < FLOOD_JOBS; ++i)
        controls(window).file_list->addItem(inputs.filePath(QStringLiteral("flood_%1.mp4").arg(i)));

    LoopSampler sampler([this] { close_complete_box(); });

    int notifications = 0;
    box_closed = false;
    sampler.start();
    window.start_encoding();
    connect(window.batch_run()->worker(), &EncodingThread::job_progress, this,
            [&] { ++notifications; });
    while (!box_closed)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sampler.stop();
    const double total_ms = sampler.elapsed_ms();

    std::printf("batch of %d jobs, each child writing %lld MB of stats lines: %.0f ms, %d "
                "progress notifications\n",
                FLOOD_JOBS, FLOOD_BYTES / 1000000, total_ms, notifications);
    sampler.print_gaps();
}

void BenchWindowBatch::measure_display_cost()
{
    // The window's own work per job, without a child process: the two notifications as the
    // worker would deliver them, for a 500-job batch whose log keeps growing. It runs after the
    // 500-job batch, whose length the window's lines count in.
    controls(window).log_text->clear();
    std::vector<double> cost(JOBS + 1, 0);
    QElapsedTimer clock;
    for (int i = 1; i <= JOBS; ++i) {
        const QString name = QStringLiteral("in_%1.mp3").arg(i);
        clock.start();
        window.on_job_started(i, JOBS, name);
        window.on_job_complete(QStringLiteral("/out/in_%1_encoded.mp3").arg(i), true,
                               QStringLiteral("Success"), i);
        cost[size_t(i)] = double(clock.nsecsElapsed()) / 1e6;
    }
    const double early = median_of(cost, 41, 61);
    const double late = median_of(cost, JOBS - 19, JOBS + 1);
    std::printf("display cost per job (on_job_started + on_job_complete):\n");
    std::printf("  median near job 50:  %.3f ms\n", early);
    std::printf("  median near job 500: %.3f ms\n", late);
    std::printf("  ratio job 500 / job 50: %.2f   (target <= 1.5)\n", late / early);
}

int BenchWindowBatch::run()
{
    show_and_settle(window);
    measure_batch();
    measure_display_cost();
    measure_stats_flood();
    return 0;
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    BenchWindowBatch bench;
    return bench.run();
}
