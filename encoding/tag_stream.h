#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <taglib/taglib.h>
#include <taglib/tiostream.h>

// TagLib 2 counts positions and lengths in wider types of its own.
#if TAGLIB_MAJOR_VERSION >= 2
using TagStreamStart = TagLib::offset_t;
using TagStreamLength = std::size_t;
using TagStreamOffset = TagLib::offset_t;
#else
using TagStreamStart = unsigned long;
using TagStreamLength = unsigned long;
using TagStreamOffset = long;
#endif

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
    TagLib::ByteVector readBlock(TagStreamLength length) override;
    void writeBlock(const TagLib::ByteVector& data) override;
    void insert(const TagLib::ByteVector& data, TagStreamStart start = 0,
                TagStreamLength replace = 0) override;
    void removeBlock(TagStreamStart start = 0, TagStreamLength length = 0) override;
    bool readOnly() const override;
    bool isOpen() const override;
    void seek(TagStreamOffset offset, Position p = Beginning) override;
    TagStreamOffset tell() const override;
    TagStreamOffset length() override;
    void truncate(TagStreamOffset length) override;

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
