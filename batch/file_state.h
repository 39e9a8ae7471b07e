#pragma once

// Where a batch's entry stands: its fate in the list.
enum class FileState { Waiting, Converting, Converted, Skipped, Cancelled, Failed };
