#pragma once

#include <QString>

// Path of the FFmpeg executable: set once as the first step of start-up, before any
// window or worker thread exists, and only read afterwards.
extern QString FFMPEG_PATH;
