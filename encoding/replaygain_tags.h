#pragma once

#include <QString>

#include <optional>

// The ReplayGain 2.0 figures of one output and their tags, written with TagLib in the form each
// format's players read: ID3v2 TXXX frames in mp3 (and in the ID3 chunk of wav and aiff),
// Vorbis comments in FLAC and Ogg Vorbis, MP4 freeform items in m4a, mp4 and m4v, and in Opus
// the R128 gains of RFC 7845 alone (the header's output gain stays 0).

// The loudness a ReplayGain gain brings a track to, in LUFS; Opus's R128 gains count from -23.
constexpr double REPLAYGAIN_REFERENCE = -18;
constexpr double R128_REFERENCE = -23;

struct GainFigures
{
    double loudness = 0; // LUFS; -infinity for silence, which gets no gain
    double peak = 0;     // highest sample, fraction of full scale
};

struct ReplayGainTags
{
    GainFigures track;
    std::optional<GainFigures> album; // none: any album tags the file carries go
};

// "-6.52 dB" for a loudness of -11.48 LUFS; "0.988553" for a peak.
QString gain_text(double loudness);
QString peak_text(double peak);
// The Q7.8 integer of R128_TRACK_GAIN / R128_ALBUM_GAIN: 256ths of a dB toward -23 LUFS.
int r128_gain(double loudness);

// Whether an output of `format` holds ReplayGain tags here.
bool replaygain_held_by(const QString& format);

// Writes `tags` into `file`, an output of `format`, replacing every ReplayGain and R128 gain tag
// it carried (a source's, copied with its other tags). False when TagLib could not; when a write
// into the file failed (a full disk), `write_error` gets its reason, and the file may be cut short.
bool write_replaygain(const QString& file, const QString& format, const ReplayGainTags& tags,
                      QString* write_error = nullptr);

// The entry's note for an output of `format` that holds no ReplayGain tags.
QString replaygain_not_held_note(const QString& format);
