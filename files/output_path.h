#pragma once

#include <QString>

#include <optional>

// Where the output of one input goes: its stem, "_encoded." and the format, in the chosen
// folder or beside the input, in the platform's native separators. An input read from a
// source folder keeps its place below that folder's name inside the chosen folder.
QString output_path_for(const QString& input_file, const QString& format,
                        const std::optional<QString>& output_dir,
                        const QString& source_folder = QString());
