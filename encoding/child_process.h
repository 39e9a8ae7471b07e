#pragma once

class QProcess;

// How an FFmpeg child is started, tied to this program and ended, per platform.

// Settings made before the start: standard input, a hidden console on Windows, a process
// group of its own on Unix.
void prepare_start(QProcess& process);

// Called right after a successful start, before anything waits on the child.
void adopt_started_child(const QProcess& process);

// Ends the child and everything it has started. Call it on the thread that reaps the child,
// so that its id still names this child's group.
void kill_child(QProcess& process);
