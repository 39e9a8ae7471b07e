// Whether a folder's names match whatever their case: the type of file system as Linux's
// mount table names it, checked against the kernel's own answer, and the look-up of an entry
// with its case swapped.

#include "files/file_system_case.h"
#include "support/files.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/statfs.h>
#endif

class TestFileSystemCase : public QObject
{
    Q_OBJECT

private slots:
    void mount_type_from_the_mount_table_data();
    void mount_type_from_the_mount_table();
    void type_of_this_machine_s_temporary_folder();
    void names_without_letters_tell_nothing_data();
    void names_without_letters_tell_nothing();
};

void TestFileSystemCase::mount_type_from_the_mount_table_data()
{
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("type");

    QTest::newRow("one optional field") << QByteArray("98:0") << "ext3";
    QTest::newRow("no optional fields") << QByteArray("8:1") << "ext4";
    QTest::newRow("several optional fields, a FUSE mount of a disk")
        << QByteArray("8:17") << "fuseblk";
    QTest::newRow("a source that looks like a field") << QByteArray("0:52") << "tmpfs";
    QTest::newRow("not mounted") << QByteArray("8:2") << "";
}

void TestFileSystemCase::mount_type_from_the_mount_table()
{
    QFETCH(QByteArray, device);
    QFETCH(QString, type);
    // Lines as the kernel writes them (see proc(5)).
    const QByteArray mountinfo =
        "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue\n"
        "25 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
        "612 29 8:17 / /media/u/USB\\040STICK rw,nosuid,nodev,relatime shared:321 master:7 "
        "propagate_from:2 - fuseblk /dev/sdb1 rw,user_id=0,group_id=0,allow_other\n"
        "30 25 0:52 / /run/user/1000 rw,nosuid,nodev - tmpfs - rw,size=1620000k,mode=700\n";
    QCOMPARE(mount_type_in(mountinfo, device), type);
}

void TestFileSystemCase::type_of_this_machine_s_temporary_folder()
{
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    struct statfs info;
    QVERIFY(::statfs(QFile::encodeName(dir.path()).constData(), &info) == 0);
    // The kernel's magic numbers of common types (statfs(2)), and the names mounts give them.
    const QMap<quint32, QStringList> names = {{0xef53, {"ext2", "ext3", "ext4"}},
                                              {0x01021994, {"tmpfs"}},
                                              {0x794c7630, {"overlay"}},
                                              {0x9123683e, {"btrfs"}},
                                              {0x58465342, {"xfs"}},
                                              {0xf2f52010, {"f2fs"}},
                                              {0x2fc12fc1, {"zfs"}}};
    const quint32 magic = static_cast<quint32>(info.f_type);
    if (!names.contains(magic))
        QSKIP(qPrintable(
            QStringLiteral("the temporary folder lies on an unknown type, %1").arg(magic, 0, 16)));
    const QString type = file_system_type(dir.path());
    QVERIFY2(names.value(magic).contains(type), qPrintable(type));
#else
    QSKIP("the mount table is Linux's");
#endif
}

void TestFileSystemCase::names_without_letters_tell_nothing_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::newRow("a year's folder") << QStringList{"2024/"};
    QTest::newRow("digits and signs only") << QStringList{"01 - 02", "2024/", "(3)"};
    QTest::newRow("letters after a name without") << QStringList{"2024/", "Mix.mp3"};
}

void TestFileSystemCase::names_without_letters_tell_nothing()
{
    QFETCH(QStringList, tree);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(make_tree(folder, tree));
    // A type that tells case apart: only the look-up can say otherwise, and where no name
    // has letters it cannot.
    const auto case_sensitive = [](const QString&) { return QStringLiteral("ext4"); };
    if (QFileInfo::exists(folder + QStringLiteral("/../OUT")))
        QSKIP("the temporary folder ignores case");
    QVERIFY(!folder_ignores_case(folder, case_sensitive));
}

QTEST_GUILESS_MAIN(TestFileSystemCase)
#include "tst_file_system_case.moc"
