#pragma once

#include "encoding/ffmpeg_command.h"

#include <QMap>
#include <QString>
#include <QStringList>

// What a job keeps of its input's tags, cover art and dates when the user asks for it: the
// rules, without touching a file. FFmpeg carries what its muxers write well (the tags it maps,
// the recording date of video, a cover as a Matroska attachment); the rest is copied into the
// written file afterwards (see MetadataCopy).

// What is known of one input before FFmpeg runs.
struct KeptSource
{
    // Ogg Vorbis and Opus hold their tags on the audio stream, which FFmpeg maps to no file's
    // own tags by itself.
    bool tags_on_audio_stream = false;
    // A copy of the input's cover, for a container that FFmpeg gives it to as an attachment;
    // empty when there is none.
    QString cover_file;
    QString cover_mime;
    // The input's tags of several values, by FFmpeg's names, each joined as FFmpeg joins a
    // Vorbis comment's ("Band;Second"): FFmpeg reads only the first of an ID3v2 or MP4 list, and
    // the outputs that TagLib does not write get their tags from FFmpeg alone.
    QMap<QString, QString> joined_tags;
};

// Whether TagLib writes the tags, and the cover, into an output of `format` after FFmpeg.
bool tags_copied_into(const QString& format);
bool cover_copied_into(const QString& format);
// Whether FFmpeg attaches the cover itself: Matroska holds it as an attachment.
bool cover_attached_in(const QString& format);

// `command` as ffmpeg_command made it, with what keeps the input's metadata added to its output
// options, after those it has. Nothing else of the command changes.
FfmpegCommand keep_metadata_arguments(FfmpegCommand command, const QString& format,
                                      const KeptSource& source);

// What an output of `format` could not hold of an input with a cover and tags, for the entry's
// tooltip; empty when it holds all of it.
QString not_kept_note(const QString& format, bool has_cover, bool has_tags);
