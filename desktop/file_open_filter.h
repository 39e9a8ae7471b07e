#pragma once

#include <QObject>
#include <QStringList>

// Files the desktop asks the running program to open: macOS sends the Finder's "Open With"
// and drops on the Dock icon as file-open events to the application object, which this
// filter watches. Remote URLs are ignored.
class FileOpenFilter : public QObject
{
    Q_OBJECT

public:
    explicit FileOpenFilter(QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void files_opened(const QStringList& paths);

private:
    Q_DISABLE_COPY_MOVE(FileOpenFilter)
};
