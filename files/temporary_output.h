#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The hidden file in an output's own folder that FFmpeg writes one job's output into. Only a
// file FFmpeg finished is renamed onto the output's name, in one step; otherwise the file goes
// and the output's name keeps whatever it held, or stays free. So no name ever carries half a
// conversion, whoever ends the job or the program.
//
// The name keeps the output's extension last, so that FFmpeg picks the same container:
// "clip_encoded.mp3" is written as ".clip_encoded.mp3.part-Ab12Cd.mp3". While the file lives
// it is listed in the program's UnfinishedOutputRecord, when there is one, so that a start
// after a crash can remove it.
class TemporaryOutput
{
public:
    // Makes the file, empty and exclusively. On failure error() says why; nothing is made.
    // `made_folders`, deepest first, are the folders made for it, which a start after a crash
    // removes with it when they are empty.
    explicit TemporaryOutput(QString output_file, const QStringList& made_folders = {});
    // Removes the file unless it was put in place.
    ~TemporaryOutput();

    // Empty once the file exists, otherwise "Could not write in folder ...: <the reason>".
    const QString& error() const { return failure; }
    // What FFmpeg is told to write.
    const QString& path() const { return temporary_file; }

    // After FFmpeg finished: flushes the file to the disk and replaces the output's name with it
    // in one step. A file that is still empty is no conversion and replaces nothing. Empty on
    // success, otherwise "Could not put the finished file in place: <the reason>"; the file
    // then goes with this object, as it does after any other failure.
    QString put_in_place();

    // Any tag given here (once, before any file is made) goes into every later name before its
    // random letters, ".clip_encoded.mp3.part-<tag>-Ab12Cd.mp3": programs on several machines
    // writing into one shared folder tag theirs with the machine and the process, so that no two
    // ever try the same name. Letters, digits, '_' and '-' only; others become '_'.
    static void set_name_tag(const QString& tag);

    // Whether a file name is one of these files', as a start that clears a crash's leftovers
    // checks before it removes anything.
    static bool is_temporary_name(const QString& file_name);
    // The name of the output that a temporary file of that name was written for, as far as
    // the name kept it (a long one is cut short).
    static QString output_name_of(const QString& temporary_name);

private:
    Q_DISABLE_COPY_MOVE(TemporaryOutput)

    void remove();

    const QString output_file;
    QString temporary_file; // empty when none was made, or once it is gone
    QString failure;
};
