#include "ui/file_list_feeder.h"

#include "batch/progress_wording.h"
#include "common/translated_text.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QMetaObject>

#include <cstdio>
#include <utility>

namespace {

// Appending takes this long per turn of the event loop at most: a tree of 50,000 files still
// joins in about a third of a second, while the list's layout and painting get their turns.
constexpr qint64 FEED_BUDGET_MS = 2;
constexpr int ENTRIES_PER_CLOCK_LOOK = 64;
// The progress line changes at most this often, as a file's progress does: each change lays
// the window out anew, which costs milliseconds.
constexpr qint64 LINE_INTERVAL_MS = 250;

constexpr TranslatedText READING_LINE{
    QT_TRANSLATE_NOOP("Quillmoth", "Adding files from %1\u2026 %2 found")};
constexpr CountedText UNREADABLE_LINE{
    {QT_TRANSLATE_NOOP("Quillmoth", "1 folder could not be read")},
    {QT_TRANSLATE_N_NOOP("Quillmoth", "%n folders could not be read")}};
constexpr CountedText BAD_NAMES_LINE{
    {QT_TRANSLATE_NOOP("Quillmoth", "1 name could not be read")},
    {QT_TRANSLATE_N_NOOP("Quillmoth", "%n names could not be read")}};
constexpr TranslatedText NOTHING_FOUND_LINE{
    QT_TRANSLATE_NOOP("Quillmoth", "No media files found in %1")};
// Standard error stays English, for the logs people search and paste.
const QString UNREADABLE_COMPLAINT = QStringLiteral("quillmoth: could not read folder '%1'");
const QString BAD_NAME_COMPLAINT =
    QStringLiteral("quillmoth: skipping '%1': its name is not valid in the system's encoding");
const QString NOTHING_FOUND_COMPLAINT =
    QStringLiteral("quillmoth: skipping '%1': no media files in this folder");

// A reading stuck in the file system gets this long to end when the feeder goes.
constexpr int SHUTDOWN_LIMIT_MS = 2000;

QStringList native(const QStringList& paths)
{
    QStringList result;
    for (const QString& path : paths)
        result.append(QDir::toNativeSeparators(path));
    return result;
}

void complain(const QString& line)
{
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

FileListFeeder::FileListFeeder(QListWidget* list, QObject* parent) : QObject(parent), list(list)
{
    feed_timer.setInterval(0);
    connect(&feed_timer, &QTimer::timeout, this, &FileListFeeder::feed);
    line_timer.setSingleShot(true);
    line_timer.setInterval(LINE_INTERVAL_MS);
    connect(&line_timer, &QTimer::timeout, this, [this] {
        if (line_due && reading)
            show_progress(true);
    });
    connect(this, &FileListFeeder::idle, this, [this] {
        if (const std::function<void()> start = std::exchange(waiting_start, {}))
            start();
    });
}

FileListFeeder::~FileListFeeder()
{
    if (!thread)
        return;
    // The reader looks for the interruption between entries, so a read ends soon; its own
    // signals to this object die with it.
    thread->requestInterruption();
    thread->quit();
    if (!thread->wait(QDeadlineTimer(SHUTDOWN_LIMIT_MS))) {
        // Stuck in a listing that does not return. Destroying the thread running would abort
        // the program, so both are let go, to clean up after themselves should it return.
        QThread* const running = thread.release();
        FolderReader* const stuck = reader.release();
        connect(running, &QThread::finished, stuck, &QObject::deleteLater);
        connect(running, &QThread::finished, running, &QObject::deleteLater);
        return;
    }
    reader.reset();
}

void FileListFeeder::add_files(const QStringList& files)
{
    if (!is_busy())
        list->addItems(files);
    else
        queue(files, false);
}

void FileListFeeder::add_paths(const QStringList& paths)
{
    queue(paths, true);
}

void FileListFeeder::queue(const QStringList& paths, bool look_for_folders)
{
    for (const QString& path : paths)
        pending.push_back({path, look_for_folders && QFileInfo(path).isDir()});
    take_next();
}

bool FileListFeeder::is_busy() const
{
    return reading.has_value() || !pending.empty();
}

void FileListFeeder::take_next()
{
    QStringList files;
    while (!reading && !pending.empty()) {
        const Pending next = pending.front();
        pending.pop_front();
        if (!next.folder) {
            files.append(next.path);
            continue;
        }
        if (!files.isEmpty())
            list->addItems(files);
        files.clear();
        start_reading(next.path);
    }
    if (!files.isEmpty())
        list->addItems(files);
}

void FileListFeeder::start_reading(const QString& folder)
{
    if (!thread) {
        thread = std::make_unique<QThread>();
        reader = std::make_unique<FolderReader>(list_folder);
        reader->moveToThread(thread.get());
        connect(reader.get(), &FolderReader::found, this, &FileListFeeder::on_found);
        connect(reader.get(), &FolderReader::finished, this, &FileListFeeder::on_finished);
        thread->start();
    }
    if (!reading_anything) {
        unreadable_met.clear();
        bad_names_met.clear();
    }
    reading_anything = true;
    // Entries below it are this path and their own place inside it, so the output rule can
    // take that place apart again.
    reading.emplace();
    reading->request = ++last_request;
    reading->folder = QDir::cleanPath(folder);
    QMetaObject::invokeMethod(
        reader.get(),
        [reader = reader.get(), request = reading->request, folder = reading->folder] {
            reader->read(request, folder);
        },
        Qt::QueuedConnection);
    show_progress(true);
}

void FileListFeeder::on_found(quint64 request, const QStringList& files)
{
    reader->batch_taken();
    if (!reading || request != reading->request)
        return; // abandoned
    arrived.append(files);
    if (!feed_timer.isActive())
        feed_timer.start();
}

void FileListFeeder::on_finished(quint64 request, const QStringList& unreadable,
                                 const QStringList& bad_names)
{
    if (!reading || request != reading->request)
        return;
    reading->read_to_end = true;
    reading->unreadable = unreadable;
    reading->bad_names = bad_names;
    if (arrived_taken == arrived.size())
        finish_reading();
}

void FileListFeeder::feed()
{
    QElapsedTimer clock;
    clock.start();
    int since_look = 0;
    while (arrived_taken < arrived.size()) {
        // The role is set before the entry joins, so the list sees one change, not two.
        auto* item = new QListWidgetItem(arrived.at(arrived_taken++));
        item->setData(SOURCE_FOLDER_ROLE, reading->folder);
        list->addItem(item);
        ++reading->listed;
        if (++since_look == ENTRIES_PER_CLOCK_LOOK) {
            since_look = 0;
            if (clock.elapsed() >= FEED_BUDGET_MS)
                break;
        }
    }
    if (arrived_taken < arrived.size()) {
        show_progress(false);
        return;
    }
    arrived.clear();
    arrived_taken = 0;
    feed_timer.stop();
    if (reading->read_to_end)
        finish_reading();
    else
        show_progress(false);
}

void FileListFeeder::finish_reading()
{
    for (const QString& folder : std::as_const(reading->unreadable))
        complain(UNREADABLE_COMPLAINT.arg(QDir::toNativeSeparators(folder)));
    for (const QString& name : std::as_const(reading->bad_names))
        complain(BAD_NAME_COMPLAINT.arg(QDir::toNativeSeparators(name)));
    unreadable_met += reading->unreadable;
    bad_names_met += reading->bad_names;
    QStringList words;
    if (!unreadable_met.isEmpty())
        words.append(UNREADABLE_LINE.text(int(unreadable_met.size())));
    if (!bad_names_met.isEmpty())
        words.append(BAD_NAMES_LINE.text(int(bad_names_met.size())));
    if (words.isEmpty() && reading->listed == 0) {
        words.append(NOTHING_FOUND_LINE.arg(folder_name()));
        complain(NOTHING_FOUND_COMPLAINT.arg(QDir::toNativeSeparators(reading->folder)));
    }
    reading.reset();
    line_timer.stop();
    Q_EMIT line_changed(words.join(PROGRESS_SEPARATOR));
    take_next();
    if (reading)
        return;
    reading_anything = false;
    if (!unreadable_met.isEmpty() || !bad_names_met.isEmpty())
        Q_EMIT problems_found(native(unreadable_met), native(bad_names_met));
    Q_EMIT idle();
}

void FileListFeeder::when_listed(std::function<void()> start)
{
    waiting_start = std::move(start);
}

bool FileListFeeder::forget_waiting_start()
{
    return static_cast<bool>(std::exchange(waiting_start, {}));
}

void FileListFeeder::stop()
{
    pending.clear();
    arrived.clear();
    arrived_taken = 0;
    feed_timer.stop();
    line_timer.stop();
    if (reading) {
        reader->abandon_up_to(reading->request);
        reading.reset();
    }
    reading_anything = false;
    Q_EMIT line_changed(QString());
    Q_EMIT idle();
}

void FileListFeeder::show_progress(bool now)
{
    // A change held back comes when the interval is over, so the last count always shows.
    if (!now && line_timer.isActive()) {
        line_due = true;
        return;
    }
    line_due = false;
    line_timer.start();
    // An English line keeps the English digit grouping; a translated one takes the user's.
    const QLocale numbers = READING_LINE.translated() ? QLocale() : QLocale(QLocale::English);
    Q_EMIT line_changed(READING_LINE.arg(folder_name(), numbers.toString(reading->listed)));
}

QString FileListFeeder::folder_name() const
{
    const QString name = QFileInfo(reading->folder).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(reading->folder) : name;
}
