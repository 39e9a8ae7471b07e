#pragma once

#include <QObject>
#include <QStringList>

// Turns files dropped from a file manager into a list of local paths, without the watched
// window having to override its own event handlers. Remote URLs are ignored.
class FileDropFilter : public QObject
{
    Q_OBJECT

public:
    explicit FileDropFilter(QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void files_dropped(const QStringList& paths);

private:
    Q_DISABLE_COPY_MOVE(FileDropFilter)
};
