#pragma once

// Where a batch's entry stands: its fate in the list.
// NotConverted: a cancel ended the batch before its turn.
enum class FileState { Waiting, Converting, Converted, Skipped, Cancelled, Failed, NotConverted };
