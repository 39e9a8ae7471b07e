#pragma once

// Small disks for the tests that fill one: a tmpfs mounted for as long as the object lives.
// Mounting needs root; a test that cannot mount skips.

#include "support/processes.h"

#include <QString>
#include <QStringList>

#include <utility>

class TmpfsDisk
{
public:
    // Mounts a tmpfs of `size` bytes on the folder at `path`, which is there already.
    TmpfsDisk(QString path, qint64 size) : path(std::move(path))
    {
        QByteArray refusal; // a refused mount is a skip, not a failure worth its words
        is_mounted =
            !this->path.isEmpty() &&
            run_to_end(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=%1").arg(size), QStringLiteral("tmpfs"), this->path},
                       &refusal) == 0;
    }
    // Lazily, so that a file a failed test left open does not keep the disk there.
    ~TmpfsDisk()
    {
        if (is_mounted)
            run_to_end(QStringLiteral("umount"), {QStringLiteral("-l"), path});
    }
    Q_DISABLE_COPY_MOVE(TmpfsDisk)

    bool mounted() const { return is_mounted; }

private:
    const QString path;
    bool is_mounted = false;
};

// A minute of a stereo sine as a WAV of about 10 MB, whose mp3 at 192 kb/s is about 1.4 MB: the
// exit code of the `ffmpeg` that makes it, as run_to_end gives it.
inline int make_minute_wav(const QString& ffmpeg, const QString& wav)
{
    return run_to_end(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=60",
                               "-ac", "2", wav});
}
