/*
 * Copies the shared settings once per list entry and fills in that entry's own paths.
 */
#include "batch/batch_plan.h"

#include "files/output_path.h"

QList<EncodingJob> plan_jobs(const EncodingJob& settings, const QList<ListEntry>& entries,
                             const std::optional<QString>& output_folder)
{
    QList<EncodingJob> jobs;
    jobs.reserve(entries.size());
    for (const ListEntry& entry : entries) {
        EncodingJob job = settings;
        job.input_file = entry.input_file;
        job.output_file =
            output_path_for(entry.input_file, settings.format, output_folder, entry.source_folder);
        // No entry is skipped, so a job's index is also its entry's index.
        jobs.append(job);
    }
    return jobs;
}
