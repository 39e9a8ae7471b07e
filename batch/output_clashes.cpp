#include "batch/output_clashes.h"

#include "files/file_identity.h"

#include <QHash>

#include <optional>

QList<OutputClash> find_output_clashes(const QList<EncodingJob>& jobs,
                                       const FileSystemTypeOf& type_of)
{
    FileKeys keys(type_of);
    // An input is looked at only when an answer needs it: an output that does not exist yet,
    // as on a batch's first run, can be no input.
    QList<std::optional<FileKey>> input_keys(jobs.size());
    const auto input_key = [&](qsizetype i) -> const FileKey& {
        if (!input_keys.at(i))
            input_keys[i] = keys.of(jobs.at(i).input_file);
        return *input_keys.at(i);
    };
    // Filled from the end, so each file maps to its first entry.
    std::optional<QHash<FileKey, qsizetype>> first_input_at;
    const auto first_input_of = [&](const FileKey& file) {
        if (!first_input_at) {
            first_input_at.emplace();
            first_input_at->reserve(jobs.size());
            for (qsizetype i = jobs.size() - 1; i >= 0; --i)
                first_input_at->insert(input_key(i), i);
        }
        return first_input_at->value(file, -1);
    };

    QList<OutputClash> clashes;
    QHash<FileKey, qsizetype> first_writer_of;
    first_writer_of.reserve(jobs.size());
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const EncodingJob& job = jobs.at(i);
        const FileKey output_key = keys.of(job.output_file);
        if (const qsizetype input = output_key.exists ? first_input_of(output_key) : -1;
            input >= 0) {
            clashes.append({OutputClash::Kind::OverwritesInput, job.input_file, job.output_file,
                            jobs.at(input).input_file});
            continue;
        }
        const auto writer = first_writer_of.constFind(output_key);
        if (writer == first_writer_of.constEnd()) {
            first_writer_of.insert(output_key, i);
        } else if (input_key(*writer) != input_key(i)) {
            clashes.append({OutputClash::Kind::SharedOutput, job.input_file, job.output_file,
                            jobs.at(*writer).input_file});
        }
    }
    return clashes;
}
