#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The folders below a batch's output folder that its jobs write into, made just before the
// first job that needs each one, and taken away again when a failed job leaves one of them
// empty. The output folder itself is never made: a missing one fails as FFmpeg's own error.
// Worker thread only.
class OutputFolders
{
public:
    // An empty root: the batch has no output folder, and nothing is ever made.
    explicit OutputFolders(QString root);

    // Makes the missing folders between the root and output_file. Empty when nothing was
    // missing or all were made; otherwise "Could not create folder ...: <the system's reason>".
    QString prepare(const QString& output_file);

    // After a failed or cancelled job: removes the folders that prepare made on the way to
    // output_file and that are empty now, deepest first, stopping at the first one that stays.
    void remove_empty(const QString& output_file);

    // The folders that this batch made on the way to output_file and still holds, deepest
    // first: what a start after a crash may take away again when they are empty.
    QStringList made_toward(const QString& output_file) const;

private:
    bool is_below_root(const QString& folder) const;

    QString root;
    QSet<QString> made; // cleaned paths of the folders this batch created and still holds
};
