#pragma once

#include <chrono>

// Every limit in the tests is a safety net, never what decides a pass: each lies far beyond what
// the awaited thing takes in a sanitizer build on a loaded two-core machine, so a test fails
// only when the thing does not happen at all.

// How long a test waits for a condition that it polls: a window, a process, a batch's end.
inline constexpr int WAIT_MS = 60000;

// A per-file limit shortened for a test. A child that hangs is killed after it, while every
// healthy job of the same batch ends well inside it.
inline constexpr int SHORT_JOB_LIMIT_MS = 5000;
inline constexpr std::chrono::milliseconds SHORT_JOB_LIMIT{SHORT_JOB_LIMIT_MS};
