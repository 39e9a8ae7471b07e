// A library synced again with "Skip": 20,000 entries whose outputs all exist, offscreen. No
// FFmpeg starts, but each entry still makes the window's three log lines, the status line, the
// bar and its state in the list. Prints how long the batch takes, from the click to the
// "Complete" box, and the event loop's gaps meanwhile.

#include "encoding/ffmpeg_path.h"
#include "loop_sampler.h"
#include "support/window_controls.h"
#include "ui/encoder_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int ENTRIES = 20000;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG); // never started: every output is there
    QTemporaryDir library;
    QStringList inputs;
    for (int i = 0; i < ENTRIES; ++i) {
        inputs << library.filePath(QStringLiteral("track_%1.flac").arg(i));
        QFile output(library.filePath(QStringLiteral("track_%1_encoded.mp3").arg(i)));
        if (!output.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(output.fileName()));
    }

    EncoderWindow window;
    show_and_settle(window);
    const WindowControls ui(window);
    ui.file_list->addItems(inputs);
    window.findChild<QComboBox*>(QStringLiteral("existing_outputs_combo"))
        ->setCurrentText(QStringLiteral("Skip"));
    QCoreApplication::processEvents();

    bool done = false;
    LoopSampler sampler([&done] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            done = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    sampler.start();
    ui.encode_btn->click();
    while (!done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sampler.stop();

    const qsizetype skipped =
        ui.log_text->toPlainText().count(QStringLiteral(": Skipped: the output already exists"));
    std::printf("%d entries, every output there, \"Skip\" (offscreen): %.0f ms to the \"Complete\" "
                "box (target < 10000 ms); %lld skipped; batch line: %s\n",
                ENTRIES, sampler.elapsed_ms(), static_cast<long long>(skipped),
                qPrintable(ui.batch_progress_label->text()));
    sampler.print_gaps();
    return skipped == ENTRIES ? 0 : 1;
}
