/*
 * Turns what a batch tells the desktop into text lines in one ordered list, while the question
 * about power abilities is kept as a callback for the test to answer when it chooses.
 */
#pragma once

#include "batch/batch_desktop.h"

#include <QString>
#include <QStringList>

#include <functional>

// Remembers every call as a line: "started 3", "progress 0.5", "ended 2 1 cancelled told".
class FakeDesktop : public BatchDesktop
{
public:
    void batch_started(int files) override { calls << QStringLiteral("started %1").arg(files); }
    void batch_progress(double fraction) override
    {
        // Seventeen significant digits keep a double exact in text: 0.5 gives "0.5", but 0.1 gives
        // "0.10000000000000001".
        calls << QStringLiteral("progress %1").arg(fraction, 0, 'g', 17);
        if (on_progress)
            on_progress();
    }
    void batch_ended(const BatchOutcome& outcome, bool tell_user) override
    {
        calls << QStringLiteral("ended %1 %2 %3 %4")
                     .arg(outcome.converted)
                     .arg(outcome.failed)
                     .arg(outcome.cancelled ? "cancelled" : "whole")
                     .arg(tell_user ? "told" : "quiet");
    }
    void batch_paused() override { calls << QStringLiteral("paused"); }
    void batch_resumed() override { calls << QStringLiteral("resumed"); }
    void ask_power_abilities(std::function<void(const PowerAbilities&)> answer) override
    {
        // Adds no line to `calls`; a second question replaces the first one's callback.
        power_answer = std::move(answer);
    }
    void carry_out(PowerAction action) override
    {
        // Any action other than Suspend is logged as "power off".
        calls << (action == PowerAction::Suspend ? QStringLiteral("suspend")
                                                 : QStringLiteral("power off"));
    }

    QStringList calls;
    std::function<void(const PowerAbilities&)> power_answer;
    // May stay empty; otherwise it runs once the figure's line is already in `calls`.
    std::function<void()> on_progress; // runs as the window shows a new figure
};
