#pragma once

#include "encoding/encoding_job.h"
#include "files/existing_outputs.h"

#include <QList>
#include <QString>

// What the window says when a full output disk paused the batch: which disk, how much room the
// next file to convert needs, and that Resume goes on.
struct RoomNotice
{
    QString title;
    QString text;
};

// After job `failed` (from 0) met the full disk. `started` tells by index which jobs have
// started; the next file is the first in list order of the others that `policy` would convert. Its
// need is told as an estimate from its input's size, and where it replaces an existing output, that
// the old file stays until the new one is complete. Looks at the files on disk.
RoomNotice room_notice(const QList<EncodingJob>& jobs, const QList<bool>& started, int failed,
                       ExistingOutputs policy);
