// The message a later start hands its files over with: whole lists come through in any pieces,
// and whatever else arrives is turned away as soon as it shows, without being held.

#include "desktop/hand_over_message.h"

#include <QTest>

namespace {

QByteArray header(quint32 payload_size)
{
    QByteArray bytes(HAND_OVER_MAGIC);
    for (const int shift : {24, 16, 8, 0})
        bytes += static_cast<char>((payload_size >> shift) & 0xff);
    return bytes;
}

QByteArray with_header(const QByteArray& payload)
{
    return header(static_cast<quint32>(payload.size())) + payload;
}

} // namespace

class TestHandOverMessage : public QObject
{
    Q_OBJECT

private slots:
    void paths_come_through_data();
    void paths_come_through();
    void wrong_bytes_are_turned_away_data();
    void wrong_bytes_are_turned_away();
    void a_list_too_large_is_not_sent();
};

void TestHandOverMessage::paths_come_through_data()
{
    QTest::addColumn<QStringList>("paths");

    QTest::newRow("none: only the window is asked for") << QStringList{};
    QTest::newRow("one") << QStringList{"/home/u/a.mp3"};
    QTest::newRow("any characters a path may hold")
        << QStringList{"/Musik/Grüße – Öl.flac", "/a b/c\nd\te.wav", "/日本/曲.m4a", "/x/%41.mp3"};
    QStringList many;
    for (int i = 0; i < 2000; ++i)
        many.append(QStringLiteral("/library/artist %1/album/track %1.flac").arg(i));
    QTest::newRow("a long list, in order") << many;
}

void TestHandOverMessage::paths_come_through()
{
    QFETCH(QStringList, paths);
    const QByteArray message = encode_hand_over(paths);

    // Whole, and a byte at a time with the sender's next message already behind it: the reader
    // never asks for a byte past its own message.
    HandOverReader whole;
    QCOMPARE(whole.feed(message), HandOverReader::State::complete);
    QCOMPARE(whole.paths(), paths);

    const QByteArray stream = message + encode_hand_over({QStringLiteral("/next.mp3")});
    HandOverReader piecewise;
    qsizetype taken = 0;
    while (piecewise.state() == HandOverReader::State::incomplete) {
        const qsizetype wanted = piecewise.bytes_wanted();
        QVERIFY(wanted > 0 && taken + wanted <= message.size());
        piecewise.feed(QByteArrayView(stream).sliced(taken, 1));
        ++taken;
    }
    QCOMPARE(piecewise.state(), HandOverReader::State::complete);
    QCOMPARE(taken, message.size());
    QCOMPARE(piecewise.paths(), paths);
    QCOMPARE(piecewise.bytes_wanted(), 0);

    // A sender that sends more than its message at once is not one of ours.
    HandOverReader overfed;
    QCOMPARE(overfed.feed(message + 'x'), HandOverReader::State::malformed);
}

void TestHandOverMessage::wrong_bytes_are_turned_away_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The byte at which the reader gives up when they come one at a time.
    QTest::addColumn<int>("turned_away_at");

    const int header_end = static_cast<int>(header(0).size()) - 1;
    QTest::newRow("another protocol") << QByteArray("GET / HTTP/1.1\r\n\r\n") << 0;
    QTest::newRow("magic cut short by garbage")
        << QByteArray(HAND_OVER_MAGIC).left(5) + "garbage" << 5;
    QTest::newRow("a length of 4 GiB") << header(0xffffffff) + "/a" << header_end;
    QTest::newRow("just over the limit")
        << header(static_cast<quint32>(MAX_HAND_OVER_PAYLOAD) + 1) << header_end;
    const QByteArray unterminated = with_header("/a.mp3\0/b.mp3");
    QTest::newRow("path without its end")
        << unterminated << static_cast<int>(unterminated.size()) - 1;
    const QByteArray relative = with_header(QByteArray("/a.mp3\0b.mp3\0", 13));
    QTest::newRow("relative path") << relative << static_cast<int>(relative.size()) - 1;
    const QByteArray empty = with_header(QByteArray("/a.mp3\0\0", 8));
    QTest::newRow("empty path") << empty << static_cast<int>(empty.size()) - 1;
    const QByteArray invalid = with_header(QByteArray("/a\xff\xfe.mp3\0", 9));
    QTest::newRow("not UTF-8") << invalid << static_cast<int>(invalid.size()) - 1;
}

void TestHandOverMessage::wrong_bytes_are_turned_away()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, turned_away_at);

    HandOverReader at_once;
    QCOMPARE(at_once.feed(bytes), HandOverReader::State::malformed);
    QVERIFY(at_once.paths().isEmpty());
    QCOMPARE(at_once.bytes_wanted(), 0);

    HandOverReader piecewise;
    int at = 0;
    while (at < bytes.size() &&
           piecewise.feed(QByteArrayView(bytes).sliced(at, 1)) == HandOverReader::State::incomplete)
        ++at;
    QCOMPARE(piecewise.state(), HandOverReader::State::malformed);
    QCOMPARE(at, turned_away_at);
    // Once turned away, it stays so.
    QCOMPARE(piecewise.feed(encode_hand_over({})), HandOverReader::State::malformed);
}

void TestHandOverMessage::a_list_too_large_is_not_sent()
{
    // 4096 bytes with its end.
    const QString long_path = QLatin1Char('/') + QString(4094, u'x');
    const QStringList over(static_cast<int>(MAX_HAND_OVER_PAYLOAD / 4096) + 1, long_path);
    QVERIFY(encode_hand_over(over).isEmpty());
    const QStringList under(static_cast<int>(MAX_HAND_OVER_PAYLOAD / 4096), long_path);
    HandOverReader reader;
    QCOMPARE(reader.feed(encode_hand_over(under)), HandOverReader::State::complete);
    QCOMPARE(reader.paths().size(), under.size());
}

QTEST_APPLESS_MAIN(TestHandOverMessage)
#include "tst_hand_over_message.moc"
