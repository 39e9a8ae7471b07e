#include "files/media_files.h"

const QStringList& media_extensions()
{
    static const QStringList extensions = {
        // The "Add Files" filter, in its order.
        "mp4", "mkv", "avi", "mov", "flv", "wmv", "mpeg", "mpg", "m4v", "3gp", "mp3", "wav", "flac",
        "aac", "m4a", "ogg", "aiff", "aif",
        // Further inputs FFmpeg reads that users keep in their media folders.
        "webm", "opus", "oga", "ogv", "wma", "asf", "ts", "mts", "m2ts", "vob", "3g2", "f4v", "mka",
        "mk3d", "ac3", "eac3", "dts", "amr", "ape", "wv", "alac", "caf", "au", "mpa", "mp2", "m2v",
        "divx", "rm", "rmvb"};
    return extensions;
}

bool has_media_extension(const QString& file_name)
{
    const qsizetype dot = file_name.lastIndexOf(u'.');
    if (dot <= 0)
        return false;
    return media_extensions().contains(file_name.mid(dot + 1).toLower());
}
