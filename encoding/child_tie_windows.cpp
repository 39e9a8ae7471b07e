#include "encoding/child_tie.h"

#include <QProcess>
#include <qt_windows.h>

// Written, not built here: this program is developed on Linux.

namespace {

// Every child joins one job object that kills its members when the program's last handle to
// it closes, which happens even when the program itself is killed. Its processes also
// inherit it, so it holds everything a child starts.
HANDLE program_job()
{
    static const HANDLE job = [] {
        const HANDLE handle = CreateJobObjectW(nullptr, nullptr);
        if (handle != nullptr) {
            JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
            limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
            SetInformationJobObject(handle, JobObjectExtendedLimitInformation, &limits,
                                    sizeof limits);
        }
        return handle;
    }();
    return job;
}

} // namespace

ChildTie::ChildTie() = default;

ChildTie::~ChildTie() = default;

void ChildTie::close_watch_read() {}

void ChildTie::prepare_start(QProcess& process)
{
    // FFmpeg asks on the terminal when it is attached to one; it must never wait for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->flags |= CREATE_NO_WINDOW;
        // Qt has already put STARTF_USESTDHANDLES here for the pipes; keep it.
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_HIDE;
    });
}

void ChildTie::adopt_started_child(const QProcess& process)
{
    const HANDLE job = program_job();
    if (job == nullptr)
        return;
    const HANDLE child = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE,
                                     static_cast<DWORD>(process.processId()));
    if (child != nullptr) {
        AssignProcessToJobObject(job, child);
        CloseHandle(child);
    }
}

void kill_child(QProcess& process)
{
    // Only one child runs at a time, so the job holds only this child and its descendants.
    if (program_job() != nullptr)
        TerminateJobObject(program_job(), 1);
    process.kill();
}

// Not built yet. Windows has no stop signal: suspend every thread of the job object's
// processes (CreateToolhelp32Snapshot, SuspendThread), or NtSuspendProcess on each.
void stop_child(QProcess& /*process*/) {}

// Not built yet: ResumeThread on every thread that stop_child suspended.
void continue_child(QProcess& /*process*/) {}
