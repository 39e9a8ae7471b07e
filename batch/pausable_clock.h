#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// A clock that stands still while paused.
class PausableClock
{
public:
    // From zero; a paused clock stays paused.
    void start();
    void pause();
    void resume();
    qint64 elapsed_ms() const;

private:
    QElapsedTimer running;
    qint64 banked = 0;
    bool paused = false;
};
