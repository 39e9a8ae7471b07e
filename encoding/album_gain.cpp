/*
 * Groups the jobs of a batch into albums by input folder and writes ReplayGain tags into their
 * outputs. For each job, follow may start a measurement while the file is being written, measure
 * stores the result, track writes the file's own figures and job_ended counts the job off. The
 * last job of an album to end triggers the album figure, which needs a measurement of every
 * member; batch_ended closes the albums still open. Job numbers count from 1, hence the n - 1
 * throughout. The lock guards the shared lists, while measuring and writing files happen outside
 * it.
 */
#include "encoding/album_gain.h"

#include "common/translated_text.h"
#include "encoding/metadata_copy.h"
#include "encoding/replaygain_tags.h"
#include "files/temporary_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {

constexpr TranslatedText NOT_MEASURED{
    QT_TRANSLATE_NOOP("Quillmoth", "ReplayGain not written: the converted file could not be "
                                   "measured")};
constexpr TranslatedText NOT_WRITTEN{
    QT_TRANSLATE_NOOP("Quillmoth", "ReplayGain tags could not be written into the converted file")};
constexpr TranslatedText ALBUM_FAILED{
    QT_TRANSLATE_NOOP("Quillmoth", "Album gain not written: a file of this album failed")};
constexpr TranslatedText ALBUM_CANCELLED{QT_TRANSLATE_NOOP(
    "Quillmoth", "Album gain not written: the batch was cancelled before this album was done")};
constexpr TranslatedText ALBUM_UNMEASURED{QT_TRANSLATE_NOOP(
    "Quillmoth", "Album gain not written: a file of this album could not be measured")};
constexpr TranslatedText ALBUM_NOT_WRITTEN{
    QT_TRANSLATE_NOOP("Quillmoth", "Album gain could not be written into the output")};

// Writes `tags` into the output in place: into a copy beside it, renamed over it, so that its
// name never holds a file that a crash cut short. The output keeps its permissions and time.
bool rewrite_in_place(const QString& output_file, const QString& format, const ReplayGainTags& tags)
{
    TemporaryOutput copy(output_file);
    if (!copy.error().isEmpty())
        return false;
    {
        // This scope closes both files before write_replaygain opens the copy by its path.
        QFile from(output_file);
        QFile to(copy.path());
        if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
            return false;
        while (!from.atEnd()) {
            const QByteArray block = from.read(1 << 20);
            // An empty block before the end is a read error; without this check the loop would
            // never finish.
            if (block.isEmpty() || to.write(block) != block.size())
                return false;
        }
        if (!to.flush())
            return false;
    }
    if (!write_replaygain(copy.path(), format, tags))
        return false;
    // Writing the tags changes the copy's time, so the time is set after them. Both steps come
    // before the rename, while output_file still names the old file they are taken from.
    QFile::setPermissions(copy.path(), QFile::permissions(output_file));
    copy_modification_time(output_file, copy.path());
    return copy.put_in_place().isEmpty();
}

} // namespace

QString album_key(const QString& input_file)
{
    // Cleaning makes different spellings of a folder one album: /m/a/1.flac and /m/b/../a/2.flac
    // both give /m/a. Symbolic links are not resolved.
    return QDir::cleanPath(QFileInfo(input_file).absolutePath());
}

AlbumGain::AlbumGain(const QList<EncodingJob>& jobs, std::function<bool()> go_on)
    : jobs(jobs), go_on(std::move(go_on)), members(size_t(jobs.size())),
      followers(size_t(jobs.size()))
{
    QHash<QString, int> index_of;
    album_of.reserve(jobs.size());
    // Albums are numbered in the order their folders first appear. Inputs a/1, b/1, a/2 give the
    // albums {1, 3} and {2}, and album_of holds 0, 1, 0.
    for (int n = 1; n <= jobs.size(); ++n) {
        const QString key = album_key(jobs[n - 1].input_file);
        auto found = index_of.constFind(key);
        if (found == index_of.cend()) {
            found = index_of.insert(key, int(albums.size()));
            albums.emplace_back();
        }
        albums[size_t(*found)].members.append(n);
        album_of.append(*found);
    }
}

AlbumGain::~AlbumGain() = default;

void AlbumGain::measure(int n, const QString& written_file)
{
    if (!replaygain_held_by(jobs[n - 1].format))
        return;
    std::unique_ptr<LoudnessFollower> follower;
    {
        const QMutexLocker locker(&lock);
        // Moving the follower out leaves null behind, so job_ended finds nothing to abandon after
        // a finished measurement.
        follower = std::move(followers[size_t(n - 1)]);
    }
    LoudnessMeasurement measured =
        follower ? follower->finish() : LoudnessMeasurement::of_file(written_file, go_on);
    const QMutexLocker locker(&lock);
    members[size_t(n - 1)].measured = std::move(measured);
}

QString AlbumGain::track(int n, const QString& written_file, QString* write_error)
{
    const EncodingJob& job = jobs[n - 1];
    if (!replaygain_held_by(job.format))
        return replaygain_not_held_note(job.format);
    GainFigures figures;
    {
        const QMutexLocker locker(&lock);
        const LoudnessMeasurement& measured = members[size_t(n - 1)].measured;
        if (!measured.is_valid())
            return NOT_MEASURED;
        // The figures are copied under the lock, so the file can be written without holding it.
        figures = {measured.loudness(), measured.peak()};
    }
    // The album part stays empty for now; finish_album writes the tags again with both parts.
    return write_replaygain(written_file, job.format, {figures, {}}, write_error)
               ? QString()
               : NOT_WRITTEN.text();
}

void AlbumGain::follow(int n, const QString& written_file)
{
    if (!replaygain_held_by(jobs[n - 1].format) ||
        !LoudnessFollower::can_follow(jobs[n - 1].format))
        return;
    auto follower = std::make_unique<LoudnessFollower>(written_file, go_on);
    const QMutexLocker locker(&lock);
    followers[size_t(n - 1)] = std::move(follower);
}

AlbumGain::Notes AlbumGain::job_ended(int n, JobFate fate)
{
    // A measurement that followed a file FFmpeg did not finish is abandoned.
    std::unique_ptr<LoudnessFollower> abandoned;
    // The abandoned follower is declared outside the locked scope, so it is destroyed only after
    // the lock is released.
    Album closing;
    {
        const QMutexLocker locker(&lock);
        abandoned = std::move(followers[size_t(n - 1)]);
        Member& member = members[size_t(n - 1)];
        // A job reported twice counts once; otherwise the album could close before its other
        // members have ended.
        if (member.ended)
            return {};
        member.ended = true;
        member.fate = fate;
        Album& album = albums[size_t(album_of[n - 1])];
        ++album.ended;
        // The first shortfall stays: a failure followed by a cancellation is still reported as a
        // failure. A fate other than the three tested here leaves none, and finish_album measures
        // that job's output itself.
        if (fate == JobFate::Failed && album.shortfall == Shortfall::None)
            album.shortfall = Shortfall::Failed;
        if (fate == JobFate::Cancelled && album.shortfall == Shortfall::None)
            album.shortfall = Shortfall::Cancelled;
        if (fate == JobFate::Converted && !member.measured.is_valid() &&
            album.shortfall == Shortfall::None)
            album.shortfall = Shortfall::Unmeasured;
        if (album.ended < album.members.size() || album.closed)
            return {};
        // Set under the same lock as the count, so that either this call or batch_ended handles
        // the album, not both.
        album.closed = true;
        closing = album;
    }
    return finish_album(closing);
}

AlbumGain::Notes AlbumGain::batch_ended()
{
    Notes notes;
    std::vector<Album> open;
    {
        const QMutexLocker locker(&lock);
        for (Album& album : albums) {
            if (album.closed)
                continue;
            album.closed = true;
            // Copied out because shortfall_notes takes the lock itself.
            open.push_back(album);
        }
    }
    for (const Album& album : open) {
        // An album still open has a member that never ended, so without an earlier reason it
        // counts as cancelled.
        const Shortfall shortfall =
            album.shortfall == Shortfall::None ? Shortfall::Cancelled : album.shortfall;
        notes += shortfall_notes(album, shortfall);
    }
    return notes;
}

AlbumGain::Notes AlbumGain::shortfall_notes(const Album& album, Shortfall shortfall)
{
    const TranslatedText& why = shortfall == Shortfall::Failed      ? ALBUM_FAILED
                                : shortfall == Shortfall::Cancelled ? ALBUM_CANCELLED
                                                                    : ALBUM_UNMEASURED;
    Notes notes;
    const QMutexLocker locker(&lock);
    for (const int n : album.members) {
        const Member& member = members[size_t(n - 1)];
        // Only files converted in this batch get the note; members that failed, were cancelled or
        // never ended have none.
        if (member.ended && member.fate == JobFate::Converted &&
            replaygain_held_by(jobs[n - 1].format))
            notes.append({n, why.text()});
    }
    return notes;
}

AlbumGain::Notes AlbumGain::finish_album(const Album& album)
{
    if (!replaygain_held_by(jobs[album.members.first() - 1].format))
        return {};
    if (album.shortfall != Shortfall::None)
        return shortfall_notes(album, album.shortfall);
    // Only this caller touches a closed album's members from here on.
    QList<int> converted;
    QList<int> skipped;
    for (const int n : album.members)
        (members[size_t(n - 1)].fate == JobFate::Converted ? converted : skipped).append(n);
    // With nothing newly converted, the outputs are left untouched.
    if (converted.isEmpty())
        return {};
    // Members that were not converted still belong to the album, so their outputs are measured
    // now.
    for (const int n : std::as_const(skipped)) {
        LoudnessMeasurement measured = LoudnessMeasurement::of_file(jobs[n - 1].output_file, go_on);
        // go_on tells a cancelled measurement from a file that cannot be measured.
        if (!measured.is_valid())
            return shortfall_notes(album, go_on() ? Shortfall::Unmeasured : Shortfall::Cancelled);
        members[size_t(n - 1)].measured = std::move(measured);
    }
    QList<const LoudnessMeasurement*> parts;
    double album_peak = 0;
    for (const int n : album.members) {
        const LoudnessMeasurement& measured = members[size_t(n - 1)].measured;
        parts.append(&measured);
        // The album's peak is the highest of its members': 0.81, 0.97 and 0.90 give 0.97. The
        // loudness is worked out from all the measurements together.
        album_peak = std::max(album_peak, measured.peak());
    }
    const GainFigures album_figures{LoudnessMeasurement::together(parts), album_peak};
    Notes notes;
    for (const int n : album.members) {
        const LoudnessMeasurement& measured = members[size_t(n - 1)].measured;
        const ReplayGainTags tags{{measured.loudness(), measured.peak()}, album_figures};
        // A failed rewrite adds a note for that file, and the rest of the album is still written.
        if (!rewrite_in_place(jobs[n - 1].output_file, jobs[n - 1].format, tags))
            notes.append({n, ALBUM_NOT_WRITTEN.text()});
    }
    return notes;
}
