#pragma once

#include "batch/file_state.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QListWidget;
class QListWidgetItem;

// Shows each entry's fate in a batch in the input list: an icon from the icon theme (Qt's own
// where the theme has none), the entry's accessible description ("Waiting", "Converting",
// "Converted", "Skipped", "Cancelled", "Not converted", "Failed: " and the line of FFmpeg's error
// text that says why) and a tooltip with that line, the whole message and the output's path. The
// entry's text, the input path the job is built from, never changes.
class FileStateMarks : public QObject
{
public:
    explicit FileStateMarks(QListWidget* list);

    // A batch of the list's first `rows` entries, in order, begins: the marks of the last one go.
    void begin(int rows);
    // Entry `index` of the batch is now in `state`; nothing when it has left the list. `cause`
    // names why a failed file failed; without one, the message's last line does.
    void show(int index, FileState state, const QString& message, const QString& cause,
              const QString& output_file);
    // Several at once: running entry `index` has got `fraction` (0..1) of the way, as its
    // description says ("Converting, 43%") and a bar along its foot shows; -1 while unknown.
    void show_share(int index, double fraction);
    // What entry `index`'s output could not keep of its input or why its album has no gain,
    // added to its tooltip at once and at each show() after.
    void add_note(int index, const QString& note);

private:
    Q_DISABLE_COPY_MOVE(FileStateMarks)

    void forget(QListWidgetItem* item);

    QListWidget* const list;
    QList<QListWidgetItem*> items;         // of the batch, in job order; null once removed
    QHash<QListWidgetItem*, int> position; // each batch entry's place in `items`
    QHash<int, QString> notes;             // by place in `items`, for this batch
};
