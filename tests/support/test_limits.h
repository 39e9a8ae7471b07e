#pragma once

#include <QTest>

#include <algorithm>
#include <chrono>

// Every limit in the tests is a safety net, never what decides a pass: each lies far beyond what
// the awaited thing takes in a sanitizer build on a loaded two-core machine, so a test fails
// only when the thing does not happen at all.

// The CTest limit of the test program being built: its TIMEOUT in tests/<library>_tests.cmake,
// which quillmoth_add_test passes on. What CTest does not limit (the benches) waits as a test
// of the longest limit does.
#ifdef QUILLMOTH_TEST_TIMEOUT_S
inline constexpr int TEST_TIMEOUT_MS = QUILLMOTH_TEST_TIMEOUT_S * 1000;
#else
inline constexpr int TEST_TIMEOUT_MS = 400000;
#endif

// How long a test waits for a condition that it polls: a window, a process, a batch's end. A
// failing QTRY_..._WITH_TIMEOUT goes on waiting twice its limit more, to say whether the
// condition came true later, so it names what failed only after three times its limit: a sixth
// of the test's own limit has that said by half of it, leaving the rest to what ran before. At
// most a minute; a test that waits gets a limit of at least two minutes, so that no wait is
// shorter than 20 s.
inline constexpr int WAIT_MS = std::min(60000, TEST_TIMEOUT_MS / 6);
static_assert(TEST_TIMEOUT_MS >= 120000, "a test that waits needs a TIMEOUT of 120 s or more");

// A per-file limit shortened for a test. A child that hangs is killed after it, while every
// healthy job of the same batch ends well inside it.
inline constexpr int SHORT_JOB_LIMIT_MS = 5000;
inline constexpr std::chrono::milliseconds SHORT_JOB_LIMIT{SHORT_JOB_LIMIT_MS};

// Fails naming the condition as soon as the limit has passed (a QTRY_ check waits three times as
// long before it reports).
#define WAIT_UNTIL(condition)                                                                      \
    QVERIFY2(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, WAIT_MS),               \
             "never became true: " #condition)
