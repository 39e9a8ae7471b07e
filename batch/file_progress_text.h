#pragma once

#include "batch/progress_wording.h"

#include <QString>
#include <QtGlobal>

// The line under the status line while a file converts, such as
// "43% of this file · 1:12 elapsed · about 2 min left", or "1:12 elapsed" when FFmpeg has not
// said how long the file is. Its time left is held steady against flicker.
class FileProgressText
{
public:
    // `fraction` 0..1 or -1 when unknown; `seconds_left` -1 when there is no estimate.
    QString line(double fraction, qint64 elapsed_seconds, qint64 seconds_left);
    // With several at once, for all the running files: "3 files at once · about 2 min left",
    // the time until the last of them is done; without it while any has none.
    QString running_line(int running, qint64 seconds_left);
    // A new file: forget the time left shown for the last one.
    void reset() { left.reset(); }

private:
    TimeLeftText left;
};
