/*
 * Checks whether an output's name is taken, and deletes only regular files there.
 */
#include "partial_output.h"

#include <QFile>
#include <QFileInfo>

bool output_exists(const QString& output_file)
{
    const QFileInfo info(output_file);
    // exists() follows links, so a dangling one needs isSymLink().
    return info.exists() || info.isSymLink();
}

void remove_partial_output(const QString& output_file)
{
    const QFileInfo info(output_file);
    if (info.isFile() && !info.isSymLink())
        QFile::remove(output_file);
}
