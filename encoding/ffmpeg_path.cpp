/*
 * Holds the one shared path string, empty until start-up sets it.
 */
#include "ffmpeg_path.h"

QString FFMPEG_PATH;
