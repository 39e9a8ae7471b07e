#pragma once

// How a batch ended, as the desktop is told.
struct BatchOutcome
{
    int converted = 0;
    // Failed on their own: the job that a cancel stops is not counted here.
    int failed = 0;
    // Not converted because their output was already there.
    int skipped = 0;
    bool cancelled = false;
};
