#pragma once

#include "common/translated_text.h"
#include "encoding/output_formats.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct OutputClash;

// What the window says and offers, kept together so that it reads as the user sees it.

// Entry lists: the table of formats and codecs (encoding/output_formats.h).
//: A frame rate, width or height choice: the input's own is kept.
inline constexpr TranslatedText ORIGINAL{QT_TRANSLATE_NOOP("Quillmoth", "Original")};
// The frame rates after "Original", which keeps the input's.
QStringList frame_rates();

// Texts of the file list, the folder choice and the batch display.
//: Shown as the output folder when none is chosen: each output goes beside its input.
inline constexpr TranslatedText SAME_AS_INPUT{QT_TRANSLATE_NOOP("Quillmoth", "(Same as input)")};
inline constexpr TranslatedText SELECT_FILES_TITLE{
    QT_TRANSLATE_NOOP("Quillmoth", "Select Media Files")};
inline constexpr TranslatedText MEDIA_FILES_FILTER{QT_TRANSLATE_NOOP("Quillmoth", "Media Files")};
inline constexpr TranslatedText ALL_FILES_FILTER{QT_TRANSLATE_NOOP("Quillmoth", "All Files")};
// The "Select Media Files" dialog's filter: its names translated, its patterns never.
QString media_filter();
inline constexpr TranslatedText SELECT_DIR_TITLE{
    QT_TRANSLATE_NOOP("Quillmoth", "Select Output Directory")};
inline constexpr TranslatedText SELECT_INPUT_DIR_TITLE{
    QT_TRANSLATE_NOOP("Quillmoth", "Select a Folder to Add")};
inline constexpr TranslatedText NO_FILES_TITLE{QT_TRANSLATE_NOOP("Quillmoth", "No Files")};
inline constexpr TranslatedText NO_FILES_TEXT{
    QT_TRANSLATE_NOOP("Quillmoth", "Please add files to encode.")};
inline constexpr TranslatedText START_LINE{
    QT_TRANSLATE_N_NOOP("Quillmoth", "Starting batch encode of %n file(s)...")};
inline constexpr TranslatedText SLOW_NOTE_LINE{
    QT_TRANSLATE_NOOP("Quillmoth", "Note: VP9/WebM encoding can be slow. Please be patient.")};
inline constexpr TranslatedText CANCELLING_LINE{
    QT_TRANSLATE_NOOP("Quillmoth", "Cancelling encoding...")};
inline constexpr TranslatedText ENCODING_STATUS{
    QT_TRANSLATE_NOOP("Quillmoth", "Encoding file %1/%2: %3")};
inline constexpr TranslatedText STARTING_FILE_LINE{
    QT_TRANSLATE_NOOP("Quillmoth", "--- Starting file %1/%2: %3 ---")};
inline constexpr TranslatedText COMPLETED_LINE{
    QT_TRANSLATE_NOOP("Quillmoth", "Completed %1/%2 files")};
inline constexpr TranslatedText COMPLETE_STATUS{
    QT_TRANSLATE_NOOP("Quillmoth", "Encoding complete!")};
inline constexpr TranslatedText COMPLETE_TITLE{QT_TRANSLATE_NOOP("Quillmoth", "Complete")};
inline constexpr TranslatedText COMPLETE_TEXT{
    QT_TRANSLATE_NOOP("Quillmoth", "All encoding jobs finished!")};
inline constexpr TranslatedText CLASH_TITLE{QT_TRANSLATE_NOOP("Quillmoth", "Output Clash")};
inline constexpr TranslatedText CLASH_TEXT{QT_TRANSLATE_N_NOOP(
    "Quillmoth",
    "Nothing was started: %n output file(s) would overwrite an input or another file's "
    "output.\n\n%1\n\nRemove or rename those entries, or choose another output folder.")};
// An output that is itself listed: last month's outputs added again with their library.
inline constexpr TranslatedText CLASH_OVERWRITES_INPUT{
    QT_TRANSLATE_NOOP("Quillmoth", "The entry %1 is the output of the entry %2")};
inline constexpr TranslatedText CLASH_SHARED_OUTPUT{
    QT_TRANSLATE_NOOP("Quillmoth", "%1 would be written from both %2 and %3")};
inline constexpr TranslatedText CLASH_MORE{QT_TRANSLATE_N_NOOP("Quillmoth", "...and %n more")};
inline constexpr TranslatedText NO_WORKER_LINE{QT_TRANSLATE_NOOP(
    "Quillmoth", "Encoding could not start: the system would not create a worker thread.")};
inline constexpr TranslatedText WAITING_FOR_LIST_STATUS{
    QT_TRANSLATE_NOOP("Quillmoth", "Waiting for the files being added to the list\u2026")};
inline constexpr TranslatedText READING_PROBLEMS_TITLE{
    QT_TRANSLATE_NOOP("Quillmoth", "Some Files Were Left Out")};
inline constexpr TranslatedText EXISTING_OUTPUTS_LABEL{
    QT_TRANSLATE_NOOP("Quillmoth", "Existing outputs:")};
//: How many files convert at the same time.
inline constexpr TranslatedText FILES_AT_ONCE_LABEL{
    QT_TRANSLATE_NOOP("Quillmoth", "Files at once:")};
// The choices for an output file that exists already.
inline constexpr TranslatedText EXISTING_OUTPUTS[] = {
    //: A choice for an output file that exists already.
    {QT_TRANSLATE_NOOP("Quillmoth", "Overwrite")},
    //: A choice for an output file that exists already.
    {QT_TRANSLATE_NOOP("Quillmoth", "Skip")},
    //: A choice for an output file that exists already: only when older than its input.
    {QT_TRANSLATE_NOOP("Quillmoth", "Overwrite if older")}};
inline constexpr TranslatedText PAUSE_TEXT{QT_TRANSLATE_NOOP("Quillmoth", "Pause")};
inline constexpr TranslatedText RESUME_TEXT{QT_TRANSLATE_NOOP("Quillmoth", "Resume")};
inline constexpr TranslatedText WHEN_DONE_LABEL{QT_TRANSLATE_NOOP("Quillmoth", "When done:")};
// What happens after a batch that converted every file.
inline constexpr TranslatedText WHEN_DONE[] = {
    //: What happens when a batch is done.
    {QT_TRANSLATE_NOOP("Quillmoth", "Do nothing")},
    //: What happens when a batch is done.
    {QT_TRANSLATE_NOOP("Quillmoth", "Quit Quillmoth")},
    //: What happens when a batch is done: the computer is put to sleep.
    {QT_TRANSLATE_NOOP("Quillmoth", "Suspend")},
    //: What happens when a batch is done: the computer is shut down.
    {QT_TRANSLATE_NOOP("Quillmoth", "Power off")}};
inline constexpr TranslatedText CANNOT_SUSPEND_TIP{
    QT_TRANSLATE_NOOP("Quillmoth", "The system does not let this session suspend the computer")};
inline constexpr TranslatedText CANNOT_POWER_OFF_TIP{
    QT_TRANSLATE_NOOP("Quillmoth", "The system does not let this session power off the computer")};
inline constexpr TranslatedText QUITTING_IN_TEXT{
    QT_TRANSLATE_NOOP("Quillmoth", "Quitting Quillmoth in %1 s")};
inline constexpr TranslatedText SUSPENDING_IN_TEXT{
    QT_TRANSLATE_NOOP("Quillmoth", "Suspending in %1 s")};
inline constexpr TranslatedText POWERING_OFF_IN_TEXT{
    QT_TRANSLATE_NOOP("Quillmoth", "Powering off in %1 s")};
//: Beside Start: FFmpeg, tried on a moment of generated sound, refused the chosen settings; %1
//: is FFmpeg's own line, in English.
inline constexpr TranslatedText SETTINGS_REFUSED_TEXT{
    QT_TRANSLATE_NOOP("Quillmoth", "These settings cannot work: %1")};
// After a start that removed what a program killed mid-file had left: %1 lists the outputs.
inline constexpr TranslatedText CUT_SHORT_TITLE{
    QT_TRANSLATE_NOOP("Quillmoth", "Last Batch Cut Short")};
inline constexpr TranslatedText CUT_SHORT_TEXT{QT_TRANSLATE_NOOP(
    "Quillmoth",
    "The last batch ended before these outputs were finished, and their unfinished files have "
    "been removed:\n\n%1\n\nTo convert what is missing, list the files again and choose "
    "\"Existing outputs: Skip\": the outputs already there are left as they are.")};
inline constexpr TranslatedText NO_WORKER_STATUS{
    QT_TRANSLATE_NOOP("Quillmoth", "Encoding could not start")};

// The "Output Clash" warning's text: how many clashes there are, and the first few of them.
QString clash_warning_text(const QList<OutputClash>& clashes);

// What the box after a folder's reading says of the folders that could not be read and the
// names the system's encoding cannot hold, naming the first few.
QString reading_problems_text(const QStringList& unreadable_folders, const QStringList& bad_names);

// What the box after a batch cut short says, naming the first few of the outputs it left
// unfinished, given the hidden files that were removed.
QString cut_short_text(const QStringList& removed_files);
