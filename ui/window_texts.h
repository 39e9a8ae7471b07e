#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct OutputClash;

// What the window says and offers, kept together so that it reads as the user sees it.

// Entry lists: each entry's text is itself the setting's value.
inline const QStringList FORMATS = {"mp3", "wav", "flac", "aiff", "aac", "m4a",
                                    "ogg", "mp4", "mkv",  "avi",  "mov", "webm",
                                    "flv", "wmv", "mpeg", "mpg",  "m4v", "3gp"};
inline const QStringList AUDIO_CODECS = {"aac",       "mp3",      "mp2",       "libvorbis",
                                         "libopus",   "flac",     "pcm_s16le", "pcm_s24le",
                                         "pcm_s32le", "pcm_f32le"};
inline const QStringList BIT_DEPTHS = {"8", "16", "24", "32", "32f"};
inline const QStringList SAMPLE_RATES = {"22050", "44100", "48000", "96000", "192000"};
inline const QStringList VIDEO_CODECS = {"libx264",    "libx265", "libvpx-vp9", "mpeg4",
                                         "mpeg2video", "libxvid", "libx264rgb", "copy"};
inline const QStringList FRAME_RATES = {"Original", "23.976", "24", "25",
                                        "29.97",    "30",     "50", "60"};
inline const QString ORIGINAL = QStringLiteral("Original");

// Texts of the file list, the folder choice and the batch display.
inline const QString SAME_AS_INPUT = QStringLiteral("(Same as input)");
inline const QString SELECT_FILES_TITLE = QStringLiteral("Select Media Files");
inline const QString MEDIA_FILTER = QStringLiteral(
    "Media Files (*.mp4 *.mkv *.avi *.mov *.flv *.wmv *.mpeg *.mpg *.m4v *.3gp *.mp3 *.wav "
    "*.flac *.aac *.m4a *.ogg *.aiff *.aif);;All Files (*.*)");
inline const QString SELECT_DIR_TITLE = QStringLiteral("Select Output Directory");
inline const QString SELECT_INPUT_DIR_TITLE = QStringLiteral("Select a Folder to Add");
inline const QString NO_FILES_TITLE = QStringLiteral("No Files");
inline const QString NO_FILES_TEXT = QStringLiteral("Please add files to encode.");
inline const QString START_LINE = QStringLiteral("Starting batch encode of %1 file(s)...");
inline const QString SLOW_NOTE_LINE =
    QStringLiteral("Note: VP9/WebM encoding can be slow. Please be patient.");
inline const QString CANCELLING_LINE = QStringLiteral("Cancelling encoding...");
inline const QString ENCODING_STATUS = QStringLiteral("Encoding file %1/%2: %3");
inline const QString STARTING_FILE_LINE = QStringLiteral("--- Starting file %1/%2: %3 ---");
inline const QString SUCCESS_MARK = QStringLiteral("\u2713");
inline const QString FAILURE_MARK = QStringLiteral("\u2717");
inline const QString RESULT_LINE = QStringLiteral("%1 %2: %3");
inline const QString COMPLETED_LINE = QStringLiteral("Completed %1/%2 files");
inline const QString COMPLETE_STATUS = QStringLiteral("Encoding complete!");
inline const QString COMPLETE_TITLE = QStringLiteral("Complete");
inline const QString COMPLETE_TEXT = QStringLiteral("All encoding jobs finished!");
inline const QString CLASH_TITLE = QStringLiteral("Output Clash");
inline const QString CLASH_TEXT = QStringLiteral(
    "Nothing was started: %1 output file(s) would overwrite an input or another file's "
    "output.\n\n%2\n\nRemove or rename those entries, or choose another output folder.");
inline const QString CLASH_OVERWRITES_INPUT = QStringLiteral("%1 would overwrite the input %2");
inline const QString CLASH_SHARED_OUTPUT =
    QStringLiteral("%1 would be written from both %2 and %3");
inline const QString CLASH_MORE = QStringLiteral("...and %1 more");
inline const QString NO_WORKER_LINE =
    QStringLiteral("Encoding could not start: the system would not create a worker thread.");
inline const QString WAITING_FOR_LIST_STATUS =
    QStringLiteral("Waiting for the files being added to the list\u2026");
inline const QString READING_PROBLEMS_TITLE = QStringLiteral("Some Files Were Left Out");
inline const QString EXISTING_OUTPUTS_LABEL = QStringLiteral("Existing outputs:");
inline const QStringList EXISTING_OUTPUTS = {"Overwrite", "Skip", "Overwrite if older"};
inline const QString PAUSE_TEXT = QStringLiteral("Pause");
inline const QString RESUME_TEXT = QStringLiteral("Resume");
inline const QString WHEN_DONE_LABEL = QStringLiteral("When done:");
inline const QStringList WHEN_DONE = {"Do nothing", "Quit Quillmoth", "Suspend", "Power off"};
inline const QString CANNOT_SUSPEND_TIP =
    QStringLiteral("The system does not let this session suspend the computer");
inline const QString CANNOT_POWER_OFF_TIP =
    QStringLiteral("The system does not let this session power off the computer");
inline const QString QUITTING_IN_TEXT = QStringLiteral("Quitting Quillmoth in %1 s");
inline const QString SUSPENDING_IN_TEXT = QStringLiteral("Suspending in %1 s");
inline const QString POWERING_OFF_IN_TEXT = QStringLiteral("Powering off in %1 s");
inline const QString NO_WORKER_STATUS = QStringLiteral("Encoding could not start");

// The "Output Clash" warning's text: how many clashes there are, and the first few of them.
QString clash_warning_text(const QList<OutputClash>& clashes);

// What the box after a folder's reading says of the folders that could not be read and the
// names the system's encoding cannot hold, naming the first few.
QString reading_problems_text(const QStringList& unreadable_folders, const QStringList& bad_names);
