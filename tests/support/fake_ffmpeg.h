#pragma once

// The project's fake ffmpeg, driven by scripts: an input whose first line is "#fake-ffmpeg" is
// read as its directives, one a line (see tests/fake_ffmpeg/fake_ffmpeg.cpp).

#include "encoding/ffmpeg_path.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>

// Writes a script for the fake ffmpeg at path, which the fake runs when given it as its input.
inline QString write_fake_ffmpeg_script(const QString& path, const QString& directives)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("#fake-ffmpeg\n" + directives.toUtf8() + '\n');
    return path;
}

// A file in `folder` that the fake ffmpeg reads its script from when given it as the input.
inline QString fake_ffmpeg_input(const QString& folder, const QString& name, const QString& script)
{
    return write_fake_ffmpeg_script(QDir(folder).filePath(name), script);
}

// Makes FFMPEG_PATH a link to the fake ffmpeg in a folder of its own below `folder`, with an
// ffprobe beside it when asked (the fake answers as either).
inline void use_fake_ffmpeg_with_ffprobe(const QString& folder, bool with_ffprobe)
{
    QVERIFY(QDir(folder).mkdir(QStringLiteral("bin")));
    FFMPEG_PATH = QDir(folder).filePath(QStringLiteral("bin/ffmpeg"));
    QVERIFY(QFile::link(QStringLiteral(FAKE_FFMPEG), FFMPEG_PATH));
    if (with_ffprobe)
        QVERIFY(QFile::link(QStringLiteral(FAKE_FFMPEG),
                            QDir(folder).filePath(QStringLiteral("bin/ffprobe"))));
}

// The most files whose "note NOTES start NAME" the notes show open at once, or -1 when an
// "end" comes for a file that did not start.
inline int most_at_once(const QStringList& notes)
{
    QStringList open;
    int most = 0;
    for (const QString& note : notes) {
        const QString name = note.section(u' ', 1);
        if (note.startsWith(u"start ")) {
            open << name;
        } else if (!open.removeOne(name)) {
            return -1;
        }
        most = std::max(most, static_cast<int>(open.size()));
    }
    return most;
}
