#pragma once

#include <QTest>

#include <chrono>

// Every limit in the tests is a safety net, never what decides a pass: each lies far beyond what
// the awaited thing takes in a sanitizer build on a loaded two-core machine, so a test fails
// only when the thing does not happen at all.

// How long a test waits for a condition that it polls: a window, a process, a batch's end.
inline constexpr int WAIT_MS = 60000;

// A failing QTRY_..._WITH_TIMEOUT goes on waiting twice its limit more, to say whether the
// condition came true later, so it names what failed only after three times its limit. Steps
// of tests whose file has a tight CTest limit, or that run row after row, wait this long
// instead, so that a failure is named before CTest ends the run.
inline constexpr int STEP_WAIT_MS = 20000;

// A per-file limit shortened for a test. A child that hangs is killed after it, while every
// healthy job of the same batch ends well inside it.
inline constexpr int SHORT_JOB_LIMIT_MS = 5000;
inline constexpr std::chrono::milliseconds SHORT_JOB_LIMIT{SHORT_JOB_LIMIT_MS};

// Fails naming the condition as soon as the limit has passed (a QTRY_ check waits three times as
// long before it reports, past the file's own limit when two fail).
#define WAIT_UNTIL(condition)                                                                      \
    QVERIFY2(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, WAIT_MS),               \
             "never became true: " #condition)
