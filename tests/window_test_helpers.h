#pragma once

#include "encoding/ffmpeg_path.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <functional>

// The texts of a list's entries, top to bottom.
inline QStringList listed(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Modal dialogs block in their own event loop; these pollers run inside that loop and act on
// whatever modal widget is on top, the way a user would.

// Closes every message box that opens while it lives with its OK button, remembering
// "title|text" and letting the test look at the window at that moment.
class MessageBoxCloser : public QObject
{
public:
    explicit MessageBoxCloser(std::function<void(QMessageBox*)> on_open = {})
        : on_open(std::move(on_open))
    {
        timer.setInterval(2);
        connect(&timer, &QTimer::timeout, this, &MessageBoxCloser::close_open_box);
        timer.start();
    }

    QStringList seen;

private:
    void close_open_box()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->property("closing").toBool())
            return;
        box->setProperty("closing", true);
        seen.append(box->windowTitle() + u'|' + box->text());
        if (on_open)
            on_open(box);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    std::function<void(QMessageBox*)> on_open;
    QTimer timer;
};

// Runs `action` once on the first modal widget of type T that opens.
template <typename T> void act_on_next_modal(std::function<void(T*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

// The state letter and the process group of a process, from /proc; empty when it is gone.
// A killed grandchild whose parent died too may stay a zombie here: no init reaps it.
struct ProcessState
{
    char state = 0;
    int group = 0;
};

inline ProcessState process_state(int pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // "pid (name) state ppid pgrp ...", where the name may hold blanks and parentheses.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 3 || fields.at(0).isEmpty())
        return {};
    return {fields.at(0).at(0), fields.at(2).toInt()};
}

inline bool process_ended(int pid)
{
    const char state = process_state(pid).state;
    return state == 0 || state == 'Z' || state == 'X';
}

// The processes of a group that have not ended.
inline QList<int> running_in_group(int group)
{
    QList<int> running;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool is_pid = false;
        const int pid = entry.toInt(&is_pid);
        if (is_pid && process_state(pid).group == group && !process_ended(pid))
            running.append(pid);
    }
    return running;
}

// True when no process listed in the fake ffmpeg's pid file (one pid a line) still runs.
inline bool no_fake_ffmpeg_alive(const QString& pids_path)
{
    QFile pids(pids_path);
    if (!pids.open(QIODevice::ReadOnly))
        return true;
    bool none = true;
    for (const QByteArray& line : pids.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        if (!process_ended(line.toInt())) {
            qWarning("fake ffmpeg %s still exists", line.constData());
            none = false;
        }
    }
    return none;
}

// A file in `folder` that the fake ffmpeg reads its script from when given it as the input.
inline QString fake_ffmpeg_input(const QString& folder, const QString& name, const QString& script)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("#fake-ffmpeg\n" + script.toUtf8() + '\n');
    return path;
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
