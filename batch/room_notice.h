#pragma once

#include "encoding/encoding_job.h"
#include "files/existing_outputs.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// What the window says when a full output disk paused the batch: which disk, how much room the
// next file to convert needs, and that Resume goes on.
struct RoomNotice
{
    QString title;
    QString text;
};

// About how many bytes the output of `job` takes for an input of `seconds`, from the bit rates
// FFmpeg is told (and the samples of uncompressed audio, taken as stereo); absent where the
// settings give no rate (FLAC, a copied video stream) or the length is not known.
std::optional<qint64> output_size_from_bit_rate(const EncodingJob& job, double seconds);

// The first job in list order that has not started (`started` by index) and that `policy`
// would convert, from 0; -1 when there is none. Looks at the files on disk.
qsizetype next_to_convert(const QList<EncodingJob>& jobs, const QList<bool>& started,
                          ExistingOutputs policy);

// After job `failed` (from 0) met the full disk. `started` tells by index which jobs have
// started; the next file is the first in list order of the others that `policy` would convert.
// Its need is told as an estimate from its length (`seconds` by index, 0 or less when unknown)
// and the output's bit rate where both are known, from its input's size otherwise, and where
// it replaces an existing output, that the old file stays until the new one is complete. Looks
// at the files on disk.
RoomNotice room_notice(const QList<EncodingJob>& jobs, const QList<bool>& started, int failed,
                       ExistingOutputs policy, const QList<double>& seconds = {});
