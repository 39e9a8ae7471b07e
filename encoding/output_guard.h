#pragma once

#include <QString>
#include <QtGlobal>

// What a job leaves under its output's name: never a partial file, and never the loss of a
// file the job did not write. Taken before FFmpeg starts, settled once it has ended.
//
// "Written by this job" is decided by the file itself, not its name: a missing output is first
// made here, empty and exclusively, so that whatever the name holds afterwards is either that
// very file (FFmpeg's work, or the untouched placeholder) or another program's. A file that was
// there before counts as FFmpeg's work once it has changed in place: its old content is gone
// then, and a broken file under a real name is worse than none. Another program that writes
// into that very file (the placeholder, or the file FFmpeg writes) cannot be told from FFmpeg;
// one that puts a file of its own in its place can.
class OutputGuard
{
public:
    explicit OutputGuard(QString output_file);
    ~OutputGuard();

    // After FFmpeg and everything it started have ended. A run that exited 0 keeps what it
    // wrote, whatever else the job reports (a cancel that came after the exit); otherwise this
    // job's file is removed. Anything else under the name is kept.
    void settle(bool ffmpeg_succeeded);

    // What a file system entry is, as far as telling files apart goes.
    struct Identity
    {
        enum Kind { Missing, RegularFile, Other } kind = Missing;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified_ns = 0;
    };

private:
    Q_DISABLE_COPY_MOVE(OutputGuard)

    void release();

    const QString output_file;
    Identity before;
    bool placeholder = false; // the name held nothing, and this guard made the empty file
    // The file itself, open until settled: while it is, its inode number cannot be given to
    // another file. (Unix; Windows file ids carry a sequence number of their own.)
    int held = -1;
};
