// How the window fares while a large tree joins its input list: 50,000 files in 5,000 album
// folders (below 50 artist folders) added as a drop adds them, offscreen, sampled by a 1 ms
// timer whose gaps are the event loop's stalls: from the drop to the last entry, and while the
// list lays itself out afterwards.

#include "loop_sampler.h"
#include "support/window_controls.h"
#include "ui/encoder_window.h"
#include "ui/file_list_feeder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int ARTISTS = 50;
constexpr int ALBUMS_PER_ARTIST = 100;
constexpr int TRACKS_PER_ALBUM = 10;
constexpr int FILES = ARTISTS * ALBUMS_PER_ARTIST * TRACKS_PER_ALBUM;
// After the last entry the list still lays itself out in batches; the window must stay
// responsive through that too.
constexpr int SETTLE_MS = 1000;

bool make_library(const QString& root)
{
    for (int artist = 0; artist < ARTISTS; ++artist) {
        for (int album = 0; album < ALBUMS_PER_ARTIST; ++album) {
            const QString folder =
                QStringLiteral("%1/Artist %2/Album %3").arg(root).arg(artist).arg(album);
            if (!QDir().mkpath(folder))
                return false;
            for (int track = 1; track <= TRACKS_PER_ALBUM; ++track) {
                QFile file(QStringLiteral("%1/%2 Track number %2.flac").arg(folder).arg(track));
                if (!file.open(QIODevice::WriteOnly))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

class BenchFolderReading
{
public:
    int run();

private:
    EncoderWindow window;
};

int BenchFolderReading::run()
{
    QTemporaryDir temp;
    const QString library = temp.filePath(QStringLiteral("Music"));
    if (!temp.isValid() || !make_library(library)) {
        std::printf("could not make the library\n");
        return 1;
    }

    show_and_settle(window);

    LoopSampler sampler;
    double first_entry_ms = -1;
    sampler.start();
    window.add_input_files({library});
    while (window.findChild<FileListFeeder*>()->is_busy()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (first_entry_ms < 0 && controls(window).file_list->count() > 0)
            first_entry_ms = sampler.elapsed_ms();
    }
    const double last_entry_ms = sampler.elapsed_ms();
    const std::vector<double> reading_gaps = sampler.gaps;
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < SETTLE_MS)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    sampler.stop();

    const bool all_listed = controls(window).file_list->count() == FILES;
    std::printf("reading %d files in %d folders into the window (offscreen, files in the page "
                "cache):\n",
                FILES, ARTISTS * ALBUMS_PER_ARTIST);
    std::printf("  first entry after:  %8.1f ms\n", first_entry_ms);
    std::printf("  last entry after:   %8.1f ms   all listed: %s\n", last_entry_ms,
                all_listed ? "yes" : "NO");
    std::printf("  from the drop to the last entry:\n");
    print_gaps(reading_gaps, 100);
    std::printf("  the %d ms after it, while the list lays itself out:\n", SETTLE_MS);
    print_gaps(std::vector<double>(sampler.gaps.begin() + std::ptrdiff_t(reading_gaps.size()),
                                   sampler.gaps.end()),
               100);
    return all_listed ? 0 : 1;
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchFolderReading bench;
    return bench.run();
}
