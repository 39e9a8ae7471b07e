#pragma once

#include "encoding/kept_metadata.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class QTemporaryFile;

// Keeps one job's input's tags, cover art and modification time in its output, beside what
// FFmpeg is told (keep_metadata_arguments). TagLib reads every tag and picture of the input and
// writes them into the hidden written-aside file after FFmpeg has finished, before it takes the
// output's name, so that no output is ever seen without them. An MP4 or QuickTime input
// without a date tag gives its creation time as one.
class MetadataCopy
{
public:
    // Reads the input's tags and pictures; an input TagLib cannot read leaves FFmpeg's mapping
    // alone. For a format that FFmpeg attaches the cover to, the cover is written to a
    // temporary file that lives as long as this.
    MetadataCopy(const QString& input_file, const QString& format);
    ~MetadataCopy();

    const KeptSource& source() const { return kept_source; }

    // After FFmpeg exited 0: copies the tags and pictures into `written_file` where the format
    // takes them, then gives it the input's modification time. Returns what could not be kept,
    // as the entry's tooltip says it; empty when nothing was lost. A write into the file that
    // failed (a full disk) leaves its reason in `write_error`: the file may then be cut short.
    QString finish(const QString& written_file, QString* write_error);

private:
    Q_DISABLE_COPY_MOVE(MetadataCopy)

    struct Input;

    const QString input_file;
    const QString format;
    std::unique_ptr<Input> input; // null when TagLib could not read it
    std::unique_ptr<QTemporaryFile> cover_file;
    KeptSource kept_source;
};

// Gives `to` the modification time of `from`, to the nanosecond where the system keeps it, so
// that "Overwrite if older" sees the two as equally old. False when either cannot be reached.
bool copy_modification_time(const QString& from, const QString& to);
