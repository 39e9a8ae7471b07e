// The channel between the running program and later starts, in this process: who meets whom,
// the running end taking files, a crashed program's socket taken over, one that holds it but
// does not answer left alone, callers that send garbage or stall, and strangers turned away.

#include "desktop/hand_over_message.h"
#include "desktop/instance_channel.h"
#include "desktop/single_instance.h"
#include "support/test_limits.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <future>
#include <grp.h>
#include <memory>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char AS_STRANGER[] = "--as-stranger";
constexpr char IN_NAMESPACE[] = "--check-folder-owner-in-namespace";
constexpr uid_t NOBODY = 65534;

// A socket file at path with nobody behind it, as a program killed while listening leaves it.
bool leave_dead_socket(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(native.size()) >= sizeof address.sun_path)
        return false;
    qstrcpy(address.sun_path, native.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

// A program that listens at path but is stuck, with its queue of callers full: a caller can
// no longer even connect. Returns the listening socket, and the queued callers in `queued`.
int listen_without_room(const QString& path, std::vector<int>& queued)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(native.size()) >= sizeof address.sun_path)
        return -1;
    qstrcpy(address.sun_path, native.constData());
    const int stuck = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(stuck, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(stuck, 0) != 0)
        return stuck;
    // The queue is full once a caller that will not wait is told to try again.
    for (int i = 0; i < 64; ++i) {
        const int caller = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            queued.push_back(caller);
            continue;
        }
        const bool full = errno == EAGAIN;
        ::close(caller);
        if (full)
            break;
    }
    return stuck;
}

// Runs hand_over on a thread of its own: the receiving end needs this thread's event loop.
std::future<bool> hand_over_in_background(const InstanceChannel& channel, const QStringList& paths)
{
    return std::async(std::launch::async,
                      [=] { return hand_over(channel, paths) == HandOver::delivered; });
}

std::unique_ptr<QLocalSocket> connected_caller(const InstanceChannel& channel)
{
    auto caller = std::make_unique<QLocalSocket>();
    caller->connectToServer(channel.socket_name);
    caller->waitForConnected(WAIT_MS);
    return caller;
}

// Another user that this test can run a copy of itself as. Root switches a child to an id of
// its choosing. Anyone else can only where the system grants them other ids (newuidmap and a
// range in /etc/subuid): the child then starts in a user namespace of its own, whose root
// switches to the first of those ids. `unavailable` says why there is none.
class Stranger
{
public:
    Stranger()
    {
        if (!copy_folder.isValid() ||
            !QFile::setPermissions(copy_folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | QFile::ReadOther |
                                                           QFile::ExeOther) ||
            !QFile::copy(QCoreApplication::applicationFilePath(), program) ||
            !QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther)) {
            unavailable = QStringLiteral("could not copy this test where another user may run it");
            return;
        }
        if (::geteuid() == 0)
            return;
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        QProcess probe;
        probe.setProcessChannelMode(QProcess::MergedChannels);
        if (!unshare.isEmpty())
            probe.start(unshare, NAMESPACE + QStringList{QStringLiteral("true")});
        if (unshare.isEmpty() || !probe.waitForFinished(WAIT_MS) || probe.exitCode() != 0) {
            unavailable = QStringLiteral("no other user's id is granted to this one (run as "
                                         "root, or give it a range in /etc/subuid and install "
                                         "newuidmap): ") +
                          QString::fromLocal8Bit(probe.readAll()).simplified();
            return;
        }
        prefix = QStringList{unshare} + NAMESPACE +
                 QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=1"),
                             QStringLiteral("--regid=1"), QStringLiteral("--clear-groups")};
    }

    // Starts this test's stranger mode with `arguments` as the other user.
    void start(QProcess& process, const QStringList& arguments) const
    {
        const QStringList own = QStringList{program, QString::fromLatin1(AS_STRANGER)} + arguments;
        if (::geteuid() == 0) {
            process.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)
                    ::_exit(3);
            });
            process.start(own.constFirst(), own.mid(1));
        } else {
            const QStringList all = prefix + own;
            process.start(all.constFirst(), all.mid(1));
        }
    }

    QString unavailable;

private:
    inline static const QStringList NAMESPACE = {
        QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--map-auto"),
        QStringLiteral("--")};

    QTemporaryDir copy_folder{QDir::tempPath() + QStringLiteral("/stranger-XXXXXX")};
    const QString program = copy_folder.filePath(QStringLiteral("stranger"));
    QStringList prefix;
};

// A folder of someone else's that only its owner may enter, to stand in for one of ours that
// another user took; empty if none is to be found.
QString foreign_private_folder()
{
    for (const char* candidate : {"/root", "/proc/1/fd"}) {
        struct stat info = {};
        if (::stat(candidate, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid != ::geteuid() &&
            (info.st_mode & 077) == 0)
            return QString::fromLatin1(candidate);
    }
    return {};
}

// In a user and mount namespace of its own, where this user is root and no one else has an id:
// whether instance_channel takes its folder in runtime, first as it is, then with `foreign`
// mounted in its place. Exits 0 when it takes the first and refuses the second.
int check_folder_owner_in_namespace(char** argv)
{
    const QString runtime = QString::fromLocal8Bit(argv[2]);
    const DesktopSession session = {QStringLiteral("xcb"), QStringLiteral(":7"), QString(),
                                    runtime};
    if (!instance_channel(session).has_value())
        return 3;
    const QByteArray folder = QFile::encodeName(runtime + QStringLiteral("/quillmoth"));
    if (::mount(argv[3], folder.constData(), nullptr, MS_BIND, nullptr) != 0)
        return 4;
    return instance_channel(session).has_value() ? 1 : 0;
}

bool ready(const std::future<bool>& result)
{
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Modes of this program run as another user: a caller sending a well-formed message without
// checking whom it reaches, or a listener that confirms anything.
int run_as_stranger(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QString socket_name = QString::fromLocal8Bit(argv[3]);
    if (mode == u"send") {
        QLocalSocket socket;
        socket.connectToServer(socket_name);
        if (!socket.waitForConnected(WAIT_MS))
            return 2;
        socket.write(encode_hand_over({QStringLiteral("/from/a/stranger.mp3")}));
        // Confirmed, or cut off.
        if (socket.waitForReadyRead(WAIT_MS) && socket.read(1) == QByteArray(1, HAND_OVER_ACK))
            return 0;
        return 1;
    }
    QLocalServer server;
    // Open to anyone: a caller that is not root needs to be let in to be able to check.
    if (!server.listen(socket_name) ||
        ::chmod(QFile::encodeName(socket_name).constData(), 0777) != 0)
        return 2;
    std::puts("listening");
    std::fflush(stdout);
    while (server.waitForNewConnection(-1)) {
        QLocalSocket* caller = server.nextPendingConnection();
        caller->waitForReadyRead(WAIT_MS);
        caller->putChar(HAND_OVER_ACK);
        caller->waitForBytesWritten(WAIT_MS);
    }
    return 0;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sessions_meet_only_their_own_data();
    void sessions_meet_only_their_own();
    void no_channel_without_a_screen_data();
    void no_channel_without_a_screen();
    void the_channel_lies_where_only_this_user_can_reach();
    void a_later_start_hands_over_its_files();
    void a_second_claim_hands_over_to_the_first();
    void a_dead_program_s_socket_is_taken_over();
    void a_holder_that_does_not_answer_is_left_alone();
    void a_holder_with_no_room_for_callers_keeps_its_socket();
    void a_claim_waits_for_the_claim_under_way();
    void garbage_is_turned_away_at_once();
    void stalling_callers_are_cut_off();
    void callers_beyond_the_limit_are_turned_away();
    void strangers_are_turned_away();

private:
    DesktopSession session() const;
    InstanceChannel serving_channel(InstanceServer& server);

    std::unique_ptr<QTemporaryDir> temp;
};

void TestSingleInstance::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
}

DesktopSession TestSingleInstance::session() const
{
    return {QStringLiteral("xcb"), QStringLiteral(":7"), QString(),
            temp->filePath(QStringLiteral("run"))};
}

InstanceChannel TestSingleInstance::serving_channel(InstanceServer& server)
{
    const std::optional<InstanceChannel> channel = instance_channel(session());
    if (!channel)
        return {};
    if (server.claim(*channel, {}) != InstanceServer::Claim::serving)
        return {};
    return *channel;
}

void TestSingleInstance::sessions_meet_only_their_own_data()
{
    // Each row: platform, X display, Wayland display and runtime folder of two starts.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("meet");

    const QStringList x0 = {"xcb", ":0", "", "/run/user/1000"};
    QTest::newRow("same display and folder") << x0 << x0 << true;
    QTest::newRow("the display's screen number")
        << x0 << QStringList{"xcb", ":0.0", "", "/run/user/1000"} << true;
    QTest::newRow("no platform chosen")
        << x0 << QStringList{"", ":0", "", "/run/user/1000"} << true;
    QTest::newRow("another X display")
        << x0 << QStringList{"xcb", ":1", "", "/run/user/1000"} << false;
    QTest::newRow("another runtime folder")
        << x0 << QStringList{"xcb", ":0", "", "/run/user/1001"} << false;
    const QStringList wayland = {"wayland", ":0", "wayland-0", "/run/user/1000"};
    QTest::newRow("X and Wayland programs of one Wayland session")
        << wayland << QStringList{"xcb", ":0", "wayland-0", "/run/user/1000"} << true;
    QTest::newRow("another Wayland display")
        << wayland << QStringList{"wayland", ":0", "wayland-1", "/run/user/1000"} << false;
}

void TestSingleInstance::sessions_meet_only_their_own()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, meet);

    const auto key = [](const QStringList& fields) {
        return session_key({fields[0], fields[1], fields[2], fields[3]});
    };
    QCOMPARE(key(first) == key(second), meet);
}

void TestSingleInstance::no_channel_without_a_screen_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("channel");

    QTest::newRow("an X display") << "xcb"
                                  << ":7" << true;
    QTest::newRow("offscreen, display or not") << "offscreen"
                                               << ":7" << false;
    QTest::newRow("offscreen with options") << "offscreen:fontengine=freetype"
                                            << ":7" << false;
    QTest::newRow("minimal") << "minimal"
                             << ":7" << false;
    QTest::newRow("no display at all") << ""
                                       << "" << false;
}

void TestSingleInstance::no_channel_without_a_screen()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(bool, channel);

    DesktopSession headless = session();
    headless.platform = platform;
    headless.display = display;
    QCOMPARE(instance_channel(headless).has_value(), channel);
}

void TestSingleInstance::the_channel_lies_where_only_this_user_can_reach()
{
    const QString folder = session().runtime_dir + QStringLiteral("/quillmoth");
    const std::optional<InstanceChannel> channel = instance_channel(session());
    QVERIFY(channel.has_value());
    QCOMPARE(QFileInfo(channel->socket_name).path(), folder);
    QCOMPARE(QFileInfo(channel->lock_file).path(), folder);
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);

    // A folder of ours left open is closed again; one of someone else's is not used.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    QVERIFY(instance_channel(session()).has_value());
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);
    if (::geteuid() == 0) {
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), NOBODY, NOBODY), 0);
        QVERIFY(!instance_channel(session()).has_value());
        return;
    }
    // Anyone else cannot give a folder away; in a namespace of its own, another's folder can
    // be put in the place of ours.
    const QString foreign = foreign_private_folder();
    if (foreign.isEmpty())
        QSKIP("no folder of another user's, closed to others, to put in the place of ours");
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QSKIP("unshare (util-linux) is needed");
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(unshare, {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                          QStringLiteral("--mount"), QStringLiteral("--"),
                          QCoreApplication::applicationFilePath(), QLatin1String(IN_NAMESPACE),
                          session().runtime_dir, foreign});
    QVERIFY(check.waitForFinished(WAIT_MS));
    const QString output = QString::fromLocal8Bit(check.readAll()).simplified();
    if (check.exitStatus() == QProcess::NormalExit && check.exitCode() == 1 &&
        output.startsWith(QStringLiteral("unshare:")))
        QSKIP(qPrintable(QStringLiteral("no user namespace here: ") + output));
    QVERIFY2(check.exitStatus() == QProcess::NormalExit, qPrintable(output));
    QCOMPARE(check.exitCode(), 0);
}

void TestSingleInstance::a_later_start_hands_over_its_files()
{
    InstanceServer server;
    const InstanceChannel channel = serving_channel(server);
    QVERIFY(!channel.socket_name.isEmpty());
    QSignalSpy handed(&server, &InstanceServer::files_handed_over);

    const QStringList files = {"/music/b.flac", "/music/a b.mp3", "/video/folder"};
    std::future<bool> result = hand_over_in_background(channel, files);
    QTRY_VERIFY_WITH_TIMEOUT(ready(result), WAIT_MS);
    QVERIFY(result.get());
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed.at(0).at(0).toStringList(), files);

    // A start with no files only asks for the window.
    result = hand_over_in_background(channel, {});
    QTRY_VERIFY_WITH_TIMEOUT(ready(result), WAIT_MS);
    QVERIFY(result.get());
    QCOMPARE(handed.size(), 2);
    QCOMPARE(handed.at(1).at(0).toStringList(), QStringList());
}

void TestSingleInstance::a_second_claim_hands_over_to_the_first()
{
    InstanceServer first;
    const InstanceChannel channel = serving_channel(first);
    QVERIFY(!channel.socket_name.isEmpty());
    QSignalSpy handed(&first, &InstanceServer::files_handed_over);

    // As a start that came at the same moment: it found nobody before, and claims now.
    std::future<InstanceServer::Claim> claimed = std::async(std::launch::async, [&channel] {
        InstanceServer second;
        return second.claim(channel, {QStringLiteral("/second.mp3")});
    });
    QTRY_VERIFY_WITH_TIMEOUT(claimed.wait_for(std::chrono::seconds(0)) == std::future_status::ready,
                             WAIT_MS);
    QCOMPARE(claimed.get(), InstanceServer::Claim::handed_over);
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed.at(0).at(0).toStringList(), QStringList{"/second.mp3"});
}

void TestSingleInstance::a_dead_program_s_socket_is_taken_over()
{
    const std::optional<InstanceChannel> channel = instance_channel(session());
    QVERIFY(channel.has_value());
    QVERIFY(leave_dead_socket(channel->socket_name));
    QCOMPARE(hand_over(*channel, {QStringLiteral("/a.mp3")}), HandOver::nobody_listens);

    InstanceServer server;
    QCOMPARE(server.claim(*channel, {}), InstanceServer::Claim::serving);
    QSignalSpy handed(&server, &InstanceServer::files_handed_over);
    std::future<bool> result = hand_over_in_background(*channel, {QStringLiteral("/a.mp3")});
    QTRY_VERIFY_WITH_TIMEOUT(ready(result), WAIT_MS);
    QVERIFY(result.get());
    QCOMPARE(handed.size(), 1);

    // Ending, it leaves nothing behind for the next start to take over.
    server.close();
    QVERIFY(!QFileInfo::exists(channel->socket_name));
}

void TestSingleInstance::a_holder_that_does_not_answer_is_left_alone()
{
    // A program that listens but whose loop is stuck: the channel stays its own, and a start
    // goes on alone once the limit has passed.
    const std::optional<InstanceChannel> channel = instance_channel(session());
    QVERIFY(channel.has_value());
    QLocalServer stuck;
    QVERIFY(stuck.listen(channel->socket_name));

    QElapsedTimer waited;
    waited.start();
    QCOMPARE(hand_over(*channel, {QStringLiteral("/a.mp3")}), HandOver::no_answer);
    InstanceServer server;
    QCOMPARE(server.claim(*channel, {QStringLiteral("/a.mp3")}),
             InstanceServer::Claim::unavailable);
    // Both gave up after the hand-over limit each. A safety bound, not a speed target: a start
    // must not keep its user waiting for half a minute, however loaded the machine.
    QVERIFY2(waited.elapsed() < 25000, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(stuck.isListening());
    QLocalSocket still_there;
    still_there.connectToServer(channel->socket_name);
    QVERIFY(still_there.waitForConnected(WAIT_MS));
}

void TestSingleInstance::a_holder_with_no_room_for_callers_keeps_its_socket()
{
    // A connection that cannot be made for want of room is no sign of a dead program.
    const std::optional<InstanceChannel> channel = instance_channel(session());
    QVERIFY(channel.has_value());
    std::vector<int> queued;
    const int stuck = listen_without_room(channel->socket_name, queued);
    const auto close_all = qScopeGuard([&] {
        for (const int fd : queued)
            ::close(fd);
        ::close(stuck);
    });
    QVERIFY(!queued.empty());
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(channel->socket_name).constData(), &before), 0);

    InstanceServer server;
    QCOMPARE(server.claim(*channel, {QStringLiteral("/a.mp3")}),
             InstanceServer::Claim::unavailable);
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(channel->socket_name).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
}

void TestSingleInstance::a_claim_waits_for_the_claim_under_way()
{
    // Another start is taking over a dead program's socket: this one leaves the socket to it.
    const std::optional<InstanceChannel> channel = instance_channel(session());
    QVERIFY(channel.has_value());
    QVERIFY(leave_dead_socket(channel->socket_name));
    QLockFile other_start(channel->lock_file);
    QVERIFY(other_start.tryLock(0));
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(channel->socket_name).constData(), &before), 0);

    InstanceServer server;
    QCOMPARE(server.claim(*channel, {}), InstanceServer::Claim::unavailable);
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(channel->socket_name).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
}

void TestSingleInstance::garbage_is_turned_away_at_once()
{
    // Callers get longer than the test waits: whatever is cut off, is cut off for what it sent.
    InstanceServer server(nullptr, 2 * std::chrono::milliseconds(WAIT_MS));
    const InstanceChannel channel = serving_channel(server);
    QVERIFY(!channel.socket_name.isEmpty());
    QSignalSpy handed(&server, &InstanceServer::files_handed_over);

    const QByteArray garbage[] = {
        "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n",
        QByteArray(HAND_OVER_MAGIC) + "\xff\xff\xff\xff",
        QByteArray(HAND_OVER_MAGIC) + QByteArray("\0\0\0\x06"
                                                 "a.mp3\0",
                                                 10),
        QByteArray(1 << 20, '\x01'),
    };
    std::vector<std::unique_ptr<QLocalSocket>> callers;
    for (const QByteArray& bytes : garbage) {
        callers.push_back(connected_caller(channel));
        callers.back()->write(bytes);
    }
    // One that sends half a message and then nothing: waiting, it keeps no start waiting.
    const std::unique_ptr<QLocalSocket> half = connected_caller(channel);
    half->write(encode_hand_over({QStringLiteral("/half.mp3")}).chopped(3));

    for (const auto& caller : callers) {
        QTRY_COMPARE_WITH_TIMEOUT(caller->state(), QLocalSocket::UnconnectedState, WAIT_MS);
        QVERIFY(!caller->readAll().contains(HAND_OVER_ACK));
    }
    std::future<bool> result = hand_over_in_background(channel, {QStringLiteral("/real.mp3")});
    QTRY_VERIFY_WITH_TIMEOUT(ready(result), WAIT_MS);
    QVERIFY(result.get());
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed.at(0).at(0).toStringList(), QStringList{"/real.mp3"});
    QCOMPARE(half->state(), QLocalSocket::ConnectedState);
}

void TestSingleInstance::stalling_callers_are_cut_off()
{
    InstanceServer server(nullptr, std::chrono::milliseconds(100));
    const InstanceChannel channel = serving_channel(server);
    QVERIFY(!channel.socket_name.isEmpty());
    QSignalSpy handed(&server, &InstanceServer::files_handed_over);

    const std::unique_ptr<QLocalSocket> half = connected_caller(channel);
    half->write(encode_hand_over({QStringLiteral("/half.mp3")}).chopped(3));
    const std::unique_ptr<QLocalSocket> silent = connected_caller(channel);
    QTRY_COMPARE_WITH_TIMEOUT(half->state(), QLocalSocket::UnconnectedState, WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(silent->state(), QLocalSocket::UnconnectedState, WAIT_MS);
    QCOMPARE(handed.size(), 0);
}

void TestSingleInstance::callers_beyond_the_limit_are_turned_away()
{
    InstanceServer server(nullptr, 2 * std::chrono::milliseconds(WAIT_MS));
    const InstanceChannel channel = serving_channel(server);
    QVERIFY(!channel.socket_name.isEmpty());

    std::vector<std::unique_ptr<QLocalSocket>> waiting;
    for (int i = 0; i < MAX_CALLERS; ++i)
        waiting.push_back(connected_caller(channel));
    const std::unique_ptr<QLocalSocket> one_more = connected_caller(channel);
    QTRY_COMPARE_WITH_TIMEOUT(one_more->state(), QLocalSocket::UnconnectedState, WAIT_MS);
    for (const auto& caller : waiting)
        QCOMPARE(caller->state(), QLocalSocket::ConnectedState);
}

void TestSingleInstance::strangers_are_turned_away()
{
    const Stranger stranger;
    if (!stranger.unavailable.isEmpty())
        QSKIP(qPrintable(stranger.unavailable));
    // The stranger reaches the socket only where the folders let it in; the program's own
    // folder never would, so that each end's own check is what turns the other away.
    QTemporaryDir open_dir(QDir::tempPath() + QStringLiteral("/open-XXXXXX"));
    QVERIFY(open_dir.isValid());
    QVERIFY(QFile::setPermissions(open_dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::WriteOther | QFile::ExeOther));
    const InstanceChannel channel = {open_dir.filePath(QStringLiteral("socket")),
                                     open_dir.filePath(QStringLiteral("socket.lock"))};
    {
        InstanceServer server;
        QCOMPARE(server.claim(channel, {}), InstanceServer::Claim::serving);
        QVERIFY(::chmod(QFile::encodeName(channel.socket_name).constData(), 0777) == 0);
        QSignalSpy handed(&server, &InstanceServer::files_handed_over);
        QProcess sender;
        stranger.start(sender, {QStringLiteral("send"), channel.socket_name});
        QTRY_VERIFY_WITH_TIMEOUT(sender.state() == QProcess::NotRunning, WAIT_MS);
        QCOMPARE(sender.exitCode(), 1); // reached the socket, and was cut off
        QCOMPARE(handed.size(), 0);
    }

    QProcess listener;
    stranger.start(listener, {QStringLiteral("listen"), channel.socket_name});
    QVERIFY(listener.waitForReadyRead(WAIT_MS));
    QCOMPARE(hand_over(channel, {QStringLiteral("/secret/plans.mov")}), HandOver::no_answer);
    listener.kill();
    listener.waitForFinished(WAIT_MS);
}

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], AS_STRANGER) == 0)
        return run_as_stranger(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], IN_NAMESPACE) == 0)
        return check_folder_owner_in_namespace(argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_single_instance.moc"
