// What ReplayGain costs a batch, measured on real conversions: 12 stereo tracks of 150 s (two
// tones and a little noise, made with lavfi) in three album folders, converted one at a time
// through a batch with the window's settings, with "Write ReplayGain tags" and without, in
// turns; the median of the rounds. For mp3 (the window's format) the ratio has a target; flac,
// Ogg Vorbis, Opus and m4a are printed beside it. Then the way not taken: FFmpeg's ebur128
// filter in the same FFmpeg run, its cost on the same argument lists and how far its figures
// lie from the output's, which the tags hold.

#include "batch/batch_run.h"
#include "encoding/build_command.h"
#include "encoding/ffmpeg_path.h"
#include "real_clips.h"
#include "support/jobs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int ALBUMS = 3;
constexpr int TRACKS_PER_ALBUM = 4;
const QString TRACK_SECONDS = QStringLiteral("150");
constexpr int ROUNDS = 3;
constexpr double TARGET = 1.10;

QStringList track_paths(const QString& folder)
{
    QStringList paths;
    for (int album = 1; album <= ALBUMS; ++album) {
        for (int n = 1; n <= TRACKS_PER_ALBUM; ++n)
            paths << QDir(folder).filePath(
                QStringLiteral("album %1/track %2.flac").arg(album).arg(n));
    }
    return paths;
}

struct Format
{
    const char* format;
    const char* codec;
    const char* rate;
};

QList<EncodingJob> jobs_for(const QStringList& inputs, const QString& out, const Format& format)
{
    QList<EncodingJob> jobs;
    for (const QString& input : inputs) {
        const QFileInfo info(input);
        jobs << audio_job(input,
                          QDir(out).filePath(info.dir().dirName() + u'/' + info.completeBaseName() +
                                             u'.' + format.format),
                          format.format, format.codec, format.rate);
    }
    return jobs;
}

// One batch, one file at a time: its seconds from start to end.
double run_batch(const QList<EncodingJob>& jobs, bool replaygain)
{
    for (const EncodingJob& job : jobs) {
        QDir().mkpath(QFileInfo(job.output_file).path());
        QFile::remove(job.output_file);
    }
    BatchChoices choices;
    choices.replaygain = replaygain;
    BatchRun batch(
        jobs, choices, nullptr, [] { return true; }, BatchRun::Pace());
    QSignalSpy finished(&batch, &BatchRun::finished);
    QElapsedTimer clock;
    clock.start();
    batch.start();
    while (finished.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (batch.outcome().converted != jobs.size())
        std::fprintf(stderr, "only %d of %lld converted\n", batch.outcome().converted,
                     static_cast<long long>(jobs.size()));
    return seconds;
}

// Seconds to run every list one after another, each with `extra` before its output.
double run_lists(const QList<EncodingJob>& jobs, const QStringList& extra)
{
    QElapsedTimer clock;
    clock.start();
    for (const EncodingJob& job : jobs) {
        QStringList command = build_command(job);
        command.insert(command.size() - 1, QStringLiteral("-v"));
        command.insert(command.size() - 1, QStringLiteral("error"));
        for (const QString& argument : extra)
            command.insert(command.size() - 1, argument);
        QProcess ffmpeg;
        ffmpeg.setStandardInputFile(QProcess::nullDevice());
        ffmpeg.setStandardOutputFile(QProcess::nullDevice());
        ffmpeg.setStandardErrorFile(QProcess::nullDevice());
        ffmpeg.start(command.first(), command.mid(1));
        ffmpeg.waitForFinished(-1);
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

QString output_of(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The integrated loudness the ebur128 filter gives while the job converts: what it measures
// before the encoder, in the same run.
double filter_in_the_run(const EncodingJob& job, const QString& scratch)
{
    QStringList command = build_command(job);
    command.last() = scratch;
    command.insert(command.size() - 1, QStringLiteral("-af"));
    command.insert(
        command.size() - 1,
        QStringLiteral("ebur128=metadata=1,ametadata=mode=print:key=lavfi.r128.I:file=-"));
    command.insert(1, QStringLiteral("-nostdin"));
    command.insert(2, QStringLiteral("-v"));
    command.insert(3, QStringLiteral("error"));
    const QStringList lines = output_of(command.first(), command.mid(1)).split(u'\n');
    double loudness = NAN;
    for (const QString& line : lines) {
        if (line.startsWith(u"lavfi.r128.I="))
            loudness = line.mid(13).toDouble();
    }
    return loudness;
}

// The track gain the output's tags hold, in dB toward -18 LUFS (Opus's R128 gain, counted
// from -23, is brought to the same).
double tagged_track_gain(const QString& output)
{
    const QString probe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    const QString tags =
        output_of(probe, {"-v", "error", "-show_entries", "format_tags:stream_tags", "-of",
                          "default=noprint_wrappers=1", output});
    for (const QString& line : tags.split(u'\n')) {
        const QString key = line.section(u'=', 0, 0).section(u':', -1).toUpper();
        if (key == u"REPLAYGAIN_TRACK_GAIN")
            return line.section(u'=', 1).section(u' ', 0, 0).toDouble();
        if (key == u"R128_TRACK_GAIN")
            return line.section(u'=', 1).toDouble() / 256 + 5;
    }
    return NAN;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (FFMPEG_PATH.isEmpty()) {
        std::fprintf(stderr, "ffmpeg is not installed\n");
        return 1;
    }
    QTemporaryDir dir;
    const QStringList inputs = track_paths(dir.path());
    // Each track at its own level, so that the albums' gains differ from their tracks'.
    if (!make_tone_tracks(
            inputs, [](int) { return TRACK_SECONDS; },
            [](int n) { return 0.15 + 0.05 * static_cast<double>(n % TRACKS_PER_ALBUM); })) {
        std::fprintf(stderr, "the tracks could not be made\n");
        return 1;
    }
    std::printf("bench_replaygain: %d tracks of %s s in %d albums, one at a time, median of %d "
                "rounds in turns (load average at the start: %s)\n",
                ALBUMS * TRACKS_PER_ALBUM, qPrintable(TRACK_SECONDS), ALBUMS, ROUNDS,
                qPrintable(load_average()));
    std::fflush(stdout);
    const Format formats[] = {{"mp3", "mp3", "44100"},
                              {"flac", "flac", "44100"},
                              {"ogg", "libvorbis", "44100"},
                              {"opus", "libopus", "48000"},
                              {"m4a", "aac", "44100"}};
    bool met = true;
    for (const Format& format : formats) {
        const QList<EncodingJob> jobs = jobs_for(inputs, dir.filePath("out"), format);
        const bool targeted = QByteArray(format.format) == "mp3";
        const int rounds = ROUNDS;
        std::vector<double> with;
        std::vector<double> without;
        for (int round = 0; round < rounds; ++round) {
            without.push_back(run_batch(jobs, false));
            with.push_back(run_batch(jobs, true));
        }
        const double plain = median(without);
        const double tagged = median(with);
        const double ratio = tagged / plain;
        if (targeted)
            met = met && ratio <= TARGET;
        std::printf("  %-5s with tags %7.3f s, without %7.3f s: ratio %.3f%s\n", format.format,
                    tagged, plain, ratio,
                    targeted ? (ratio <= TARGET ? "   (target <= 1.10: met)"
                                                : "   (target <= 1.10: MISSED)")
                             : "");

        // The tags of the last batch with them against the filter in the same run.
        double largest = 0;
        double sum = 0;
        for (const EncodingJob& job : jobs) {
            const double filtered =
                filter_in_the_run(job, dir.filePath("scratch.") + format.format);
            const double difference =
                std::abs((-18 - filtered) - tagged_track_gain(job.output_file));
            largest = std::max(largest, difference);
            sum += difference;
        }
        const double lists = run_lists(jobs, {});
        const double lists_filtered = run_lists(jobs, {"-af", "ebur128=peak=sample"});
        std::printf("        ebur128 filter in the run: its gain from the tagged one by %.3f dB "
                    "mean, %.3f dB at most; the lists %.3f s, with the filter %.3f s: ratio %.3f\n",
                    sum / double(jobs.size()), largest, lists, lists_filtered,
                    lists_filtered / lists);
        std::fflush(stdout);
    }
    return met ? 0 : 2;
}
