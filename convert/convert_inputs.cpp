/*
 * Turns the operands of a command line into one flat list of entries plus complaints to report,
 * and picks from such a list the share that belongs to one numbered part. Folder operands go
 * through a reader whose signals append to the same result as plain files do, so entries follow
 * operand order. The split keeps files with the same album key together and depends only on the
 * list and the number of parts, so separate calls with equal input agree without sharing state.
 */
#include "convert/convert_inputs.h"

#include "encoding/album_gain.h"
#include "files/folder_reader.h"
#include "files/named_path.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <numeric>

ConvertInputs read_inputs(const QStringList& operands, const QString& working_dir)
{
    ConvertInputs inputs;
    FolderReader reader;
    // The folder being read, captured by reference so that each found file is stored with it. It
    // must keep its value until that folder's signals have arrived, so the code relies on read()
    // delivering them before it returns.
    QString reading;
    QObject::connect(&reader, &FolderReader::found, [&](quint64, const QStringList& files) {
        reader.batch_taken();
        for (const QString& file : files)
            inputs.entries.append({file, reading});
    });
    QObject::connect(&reader, &FolderReader::finished,
                     [&](quint64, const QStringList& unreadable, const QStringList& bad_names) {
                         for (const QString& folder : unreadable)
                             inputs.complaints.append(
                                 QStringLiteral("quillmoth-convert: could not read folder '%1'")
                                     .arg(QDir::toNativeSeparators(folder)));
                         for (const QString& name : bad_names)
                             inputs.complaints.append(
                                 QStringLiteral("quillmoth-convert: skipping '%1': its name is "
                                                "not valid in the system's encoding")
                                     .arg(QDir::toNativeSeparators(name)));
                     });
    quint64 request = 0;
    const QDir base(working_dir);
    for (const QString& operand : operands) {
        // Followed as the window's command line follows it.
        const FoundOperand found = find_operand(base, operand);
        if (found.kind == FoundOperand::Kind::undecodable) {
            inputs.complaints.append(QStringLiteral("quillmoth-convert: skipping '%1': its name "
                                                    "is not valid in the system's encoding")
                                         .arg(operand));
        } else if (found.kind == FoundOperand::Kind::folder) {
            // As the window's list takes a folder: entries below it keep this path.
            reading = found.path;
            reader.read(++request, reading);
        } else if (found.kind == FoundOperand::Kind::file) {
            // A file named directly carries an empty folder, unlike one found by reading a folder.
            inputs.entries.append({found.path, QString()});
        } else {
            // Listed all the same, so that it fails alone among the others.
            inputs.entries.append({QDir::cleanPath(base.absoluteFilePath(operand)), QString()});
        }
    }
    return inputs;
}

// Parts count from 1, and parts must be at least 1. With more parts than albums, some parts come
// back empty.
QList<int> entries_of_part(const QList<ListEntry>& entries, int part, int parts)
{
    struct Album
    {
        QList<int> entries;
        int part = 0;
    };
    QList<Album> albums;
    // Maps each album key to its position in albums; a position stays valid when the list grows,
    // where a pointer might not.
    QHash<QString, qsizetype> album_of;
    for (int index = 0; index < entries.size(); ++index) {
        // Grouped as the album gain groups them, so that no part holds half an album.
        const QString folder = album_key(entries.at(index).input_file);
        auto found = album_of.constFind(folder);
        if (found == album_of.constEnd()) {
            found = album_of.insert(folder, albums.size());
            albums.append(Album{});
        }
        albums[*found].entries.append(index);
    }
    QList<qsizetype> order(albums.size());
    std::iota(order.begin(), order.end(), 0);
    // Largest albums first, so the small ones can even out the totals; equal sizes keep their
    // order of first appearance.
    std::stable_sort(order.begin(), order.end(), [&albums](qsizetype a, qsizetype b) {
        return albums.at(a).entries.size() > albums.at(b).entries.size();
    });
    QList<qsizetype> files_in(parts, 0);
    // Each album goes to the part with the fewest files so far, the lowest-numbered on a tie.
    // Albums of 5, 4, 3 and 3 files in two parts give 5+3 and 4+3.
    for (const qsizetype album : order) {
        const auto emptiest = std::min_element(files_in.begin(), files_in.end());
        albums[album].part = int(emptiest - files_in.begin()) + 1;
        *emptiest += albums.at(album).entries.size();
    }
    QList<int> chosen;
    for (const Album& album : std::as_const(albums)) {
        if (album.part == part)
            chosen.append(album.entries);
    }
    // Brings the indices back to list order, since albums may interleave in the list.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}
