#pragma once

#include <QDir>
#include <QString>

// An input named on a command line, as the file system finds it.
struct FoundOperand
{
    enum class Kind { missing, undecodable, file, folder };

    Kind kind = Kind::missing;
    QString path; // absolute, for a file or a folder
};

// What `operand` names, relative to `base`: the path the system follows, ".." climbed from a
// symbolic link's target, with the text folded where that leads to the same place; a file keeps
// its own name as given. Missing when it leads nowhere, undecodable when it leads nowhere and
// holds bytes the system's encoding could not decode.
FoundOperand find_operand(const QDir& base, const QString& operand);
