// The stream TagLib changes outputs through: moves that grow or shrink a file keep every byte
// around them, across blocks larger than one move, and a write that fails keeps the system's
// reason and stops all further writing.

#include "encoding/tag_stream.h"
#include "support/files.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

class TestTagStream : public QObject
{
    Q_OBJECT

private slots:
    void moves_keep_every_byte_data();
    void moves_keep_every_byte();
    void a_failed_write_is_kept_and_ends_the_writing();
};

namespace {

// A file's worth of bytes that tell any two positions apart.
QByteArray numbered(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

} // namespace

void TestTagStream::moves_keep_every_byte_data()
{
    QTest::addColumn<int>("file_size");
    QTest::addColumn<bool>("insert"); // otherwise removeBlock
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("replace"); // bytes replaced, or removed
    QTest::addColumn<int>("inserted");
    const int small = 4000;
    // Larger than two of the stream's moves, and not a multiple of one.
    const int large = (5 << 19) + 333;
    QTest::newRow("a tag that grows, at the start") << small << true << 0 << 100 << 1500;
    QTest::newRow("a tag that grows, in a large file") << large << true << 10 << 100 << 98765;
    QTest::newRow("a tag of the same size") << large << true << 10 << 100 << 100;
    QTest::newRow("a tag that shrinks, in a large file") << large << true << 50 << 4096 << 7;
    QTest::newRow("a tag added at the end") << small << true << small << 0 << 300;
    QTest::newRow("a trailing tag replaced past the end") << small << true << 3900 << 500 << 20;
    QTest::newRow("a block removed, in a large file") << large << false << 1 << 70000 << 0;
    QTest::newRow("the end removed") << small << false << 1000 << small << 0;
}

void TestTagStream::moves_keep_every_byte()
{
    QFETCH(int, file_size);
    QFETCH(bool, insert);
    QFETCH(int, start);
    QFETCH(int, replace);
    QFETCH(int, inserted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.mp3"));
    QByteArray expected = numbered(file_size);
    QVERIFY(write_file(path, expected));
    const QByteArray data(inserted, 'T');
    {
        TagStream stream(path);
        QVERIFY(stream.isOpen());
        QVERIFY(!stream.readOnly());
        if (insert)
            stream.insert(TagLib::ByteVector(data.constData(), uint(data.size())),
                          TagStreamStart(start), TagStreamLength(replace));
        else
            stream.removeBlock(TagStreamStart(start), TagStreamLength(replace));
        QCOMPARE(stream.write_error(), QString());
        // What TagLib reads next sees the change: the file's new length and bytes.
        expected.replace(start, replace, data);
        QCOMPARE(qsizetype(stream.length()), expected.size());
        stream.seek(-TagStreamOffset(std::min<qsizetype>(expected.size(), 64)),
                    TagLib::IOStream::End);
        const TagLib::ByteVector tail = stream.readBlock(1000);
        QCOMPARE(QByteArray(tail.data(), tail.size()), expected.right(64));
    }
    const QByteArray written = read_file(path);
    QCOMPARE(written.size(), expected.size());
    QVERIFY2(written == expected, "bytes around the change moved wrongly");
}

void TestTagStream::a_failed_write_is_kept_and_ends_the_writing()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.mp3"));
    const QByteArray before = numbered(4000);
    QVERIFY(write_file(path, before));
    TagStream stream(path);
    QVERIFY(stream.isOpen());
    // This process may write no file past 100 bytes more than it holds: the write that would
    // grow it fails as one onto a full disk does, after writing what fits.
    // Lifted before any check, so that the test's own log, should it be a large file, is whole.
    rlimit limit{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto ignored = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = limit;
    small.rlim_cur = rlim_t(before.size() + 100);
    const bool limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    stream.insert(TagLib::ByteVector(1500, 'T'), 0, 0);
    const QString reason = stream.write_error();
    // Nothing more is written once a write has failed, not even what would fit.
    stream.seek(0);
    stream.writeBlock(TagLib::ByteVector(10, 'T'));
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, ignored);

    QVERIFY(limited);
    QCOMPARE(reason, qt_error_string(EFBIG));
    QCOMPARE(stream.write_error(), reason);
    QCOMPARE(read_file(path).left(1500), before.left(1500));
#else
    QSKIP("needs a limit on the size of the files a process writes");
#endif
}

QTEST_GUILESS_MAIN(TestTagStream)
#include "tst_tag_stream.moc"
