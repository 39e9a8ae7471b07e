#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <taglib/tiostream.h>

// An output opened for TagLib to change in place, which keeps the system's reason for the first
// write that failed. TagLib's own stream drops those errors: on a full disk, a cover or a tag
// that makes the file grow leaves it cut short, and the save still reports success. Once a write
// has failed, nothing more is written: the file may be damaged, and is for the caller to drop.
class TagStream final : public TagLib::IOStream
{
public:
    // Opens `path` for reading and writing; isOpen() is false when it cannot be.
    explicit TagStream(const QString& path);
    ~TagStream() override;

    // Empty while every write, move and resize went through.
    const QString& write_error() const { return failure; }

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector& data) override;
    void insert(const TagLib::ByteVector& data, unsigned long start = 0,
                unsigned long replace = 0) override;
    void removeBlock(unsigned long start = 0, unsigned long length = 0) override;
    bool readOnly() const override;
    bool isOpen() const override;
    void seek(long offset, Position p = Beginning) override;
    long tell() const override;
    long length() override;
    void truncate(long length) override;

private:
    Q_DISABLE_COPY_MOVE(TagStream)

    bool write_at(qint64 position, const char* data, qint64 size);
    // Moves the bytes from `from` to the end of the file so that they start at `to`, and ends
    // the file after them.
    bool move_tail(qint64 from, qint64 to);
    bool fail();

    QFile file;
    const QString path;
    const QByteArray encoded_path;
    QString failure;
};
