#include "encoding_thread.h"

// placeholder until the worker lands
EncodingThread::EncodingThread(QList<EncodingJob> jobs, std::chrono::milliseconds time_limit)
    : jobs(std::move(jobs)), time_limit(time_limit)
{
}

EncodingThread::~EncodingThread()
{
    cancel();
    wait();
}

void EncodingThread::cancel()
{
    is_cancelled = true;
}

JobResult EncodingThread::encode_file(const EncodingJob&)
{
    return {false, QString()};
}

void EncodingThread::run()
{
    Q_EMIT all_complete();
}
