#pragma once

// What a user sees of the window besides its controls: the list's texts, and the modal boxes.

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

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

// Runs `open`, which must open a modal widget of type T, and `action` on that widget from inside
// its event loop. False when `open` returned without one: a dead button that should have opened
// a dialog fails the test instead of passing for a dialog cancelled.
template <typename T>
[[nodiscard]] bool act_on_modal(const std::function<void()>& open, std::function<void(T*)> action)
{
    bool acted = false;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&poll, &acted, &action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll.stop();
            acted = true;
            action(dialog);
        }
    });
    poll.start();
    open();
    return acted;
}

// Runs `action` once on the first modal widget of type T that opens, whenever that is: for a
// box that a batch or a folder's reading opens later, whose effect the test then awaits.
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
