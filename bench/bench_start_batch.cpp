// How long "Start Encoding" takes before a big batch runs: 20,000 entries from one folder,
// offscreen with the fake ffmpeg, from the click until the window shows the first file, once
// with the outputs beside the inputs and once into an output folder that already holds the
// 20,000 outputs of an earlier run. The event loop is sampled by a 1 ms timer meanwhile; the
// batch is then cancelled.

#include "batch/output_clashes.h"
#include "encoding/ffmpeg_path.h"
#include "loop_sampler.h"
#include "support/window_controls.h"
#include "ui/encoder_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

constexpr int ENTRIES = 20000;
constexpr double TARGET_MS = 200;
constexpr double GAP_TARGET_MS = 250;

bool make_files(const QString& folder, const QString& name_pattern)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < ENTRIES; ++i) {
        QFile file(folder + u'/' + name_pattern.arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

} // namespace

class BenchStartBatch : public QObject
{
public:
    int run();

private:
    void measure(const char* what, const std::optional<QString>& output_dir);

    EncoderWindow window;
};

void BenchStartBatch::measure(const char* what, const std::optional<QString>& output_dir)
{
    // The folder choice works one way only, so the case without one comes first.
    if (output_dir.has_value())
        window.set_output_folder(*output_dir);

    // The parts of Start that grow with the list, on their own.
    QElapsedTimer clock;
    clock.start();
    const QList<EncodingJob> jobs = window.build_jobs();
    const double build_ms = double(clock.nsecsElapsed()) / 1e6;
    clock.start();
    const qsizetype clashes = find_output_clashes(jobs).size();
    const double clash_ms = double(clock.nsecsElapsed()) / 1e6;

    std::optional<double> clicked_at;
    std::optional<double> running_at;
    size_t first_gap = 0;
    size_t last_gap = 0;
    bool box_closed = false;
    LoopSampler sampler([&] {
        if (clicked_at && !running_at &&
            controls(window).status_label->text().startsWith(QLatin1String("Encoding file"))) {
            running_at = sampler.elapsed_ms();
            last_gap = sampler.gaps.size();
            controls(window).cancel_btn->click();
        }
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box_closed = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    sampler.start();
    // Clicked from inside the event loop, so that the sampler sees the stall it causes.
    QTimer::singleShot(10, &window, [&] {
        first_gap = sampler.gaps.size();
        clicked_at = sampler.elapsed_ms();
        controls(window).encode_btn->click();
    });
    QElapsedTimer limit;
    limit.start();
    while (!(box_closed && controls(window).encode_btn->isEnabled()) && limit.elapsed() < 600000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    sampler.stop();

    if (!running_at) {
        std::printf("%s: the batch never ran (clashes found: %lld)\n", what,
                    static_cast<long long>(clashes));
        return;
    }
    // The gap that ends with the first file shown is the one the click caused.
    const std::vector<double> during(sampler.gaps.begin() + qsizetype(first_gap),
                                     sampler.gaps.begin() + qsizetype(last_gap));
    std::printf("%s:\n", what);
    std::printf("  click to the first file shown: %8.1f ms   (target <= %.0f ms)\n",
                *running_at - *clicked_at, TARGET_MS);
    std::printf("  longest event-loop gap:        %8.1f ms   (target < %.0f ms)\n",
                percentile(during, 1.0), GAP_TARGET_MS);
    std::printf("  of which building the jobs:    %8.1f ms\n", build_ms);
    std::printf("  of which the clash check:      %8.1f ms\n", clash_ms);
}

int BenchStartBatch::run()
{
    QTemporaryDir root;
    const QString inputs = root.filePath(QStringLiteral("in"));
    const QString outputs = root.filePath(QStringLiteral("out"));
    // Entries from a folder keep its name below the output folder: out/in/clip_N_encoded.mp3.
    if (!root.isValid() || !make_files(inputs, QStringLiteral("clip_%1.wav")) ||
        !make_files(outputs + QStringLiteral("/in"), QStringLiteral("clip_%1_encoded.mp3"))) {
        std::printf("could not make the %d files\n", 2 * ENTRIES);
        return 1;
    }
    show_and_settle(window);
    // The folder is read on a thread of its own; its entries join the list in turns.
    window.add_input_files({inputs});
    QElapsedTimer listing;
    listing.start();
    while (controls(window).file_list->count() < ENTRIES && listing.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (controls(window).file_list->count() != ENTRIES) {
        std::printf("listed %d files, not %d\n", controls(window).file_list->count(), ENTRIES);
        return 1;
    }
    std::printf("Start with %d entries from one folder (fake ffmpeg, offscreen)\n", ENTRIES);
    measure("outputs beside the inputs", std::nullopt);
    measure("into a folder holding the 20,000 outputs already", outputs);
    return 0;
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The inputs are empty, so the fake takes its script from here: run until cancelled.
    qputenv("FAKE_FFMPEG_SCRIPT", "hang");
    QApplication app(argc, argv);
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    BenchStartBatch bench;
    return bench.run();
}
