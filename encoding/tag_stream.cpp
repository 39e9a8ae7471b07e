#include "encoding/tag_stream.h"

#include <QDir>

#include <algorithm>

namespace {

// What one read or write of a move takes: a few of them move a tag's worth of room through a
// large video without holding it in memory.
constexpr qint64 MOVE_BLOCK = 1 << 20;

} // namespace

TagStream::TagStream(const QString& path)
    : file(path), path(QDir::toNativeSeparators(path)), encoded_path(QFile::encodeName(this->path))
{
    // Unbuffered, so that each write's error is seen where it happens, not lost in a late flush.
    file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

TagStream::~TagStream() = default;

TagLib::FileName TagStream::name() const
{
#ifdef Q_OS_WIN
    return reinterpret_cast<const wchar_t*>(path.utf16());
#else
    return encoded_path.constData();
#endif
}

TagLib::ByteVector TagStream::readBlock(TagStreamLength length)
{
    // A damaged header may ask for more than the file holds.
    const qint64 left = std::max<qint64>(0, file.size() - file.pos());
    const QByteArray read = file.read(std::min<qint64>(qint64(length), left));
    return {read.constData(), static_cast<unsigned int>(read.size())};
}

void TagStream::writeBlock(const TagLib::ByteVector& data)
{
    write_at(file.pos(), data.data(), data.size());
}

void TagStream::insert(const TagLib::ByteVector& data, TagStreamStart start,
                       TagStreamLength replace)
{
    const qint64 at = qint64(start);
    const qint64 size = data.size();
    if (size != qint64(replace) &&
        !move_tail(std::min(at + qint64(replace), file.size()), at + size)) {
        return;
    }
    write_at(at, data.data(), size);
}

void TagStream::removeBlock(TagStreamStart start, TagStreamLength length)
{
    if (length == 0)
        return;
    const qint64 at = qint64(start);
    move_tail(std::min(at + qint64(length), file.size()), at);
    file.seek(at);
}

bool TagStream::readOnly() const
{
    return !file.isWritable();
}

bool TagStream::isOpen() const
{
    return file.isOpen();
}

void TagStream::seek(TagStreamOffset offset, Position p)
{
    const qint64 from = p == Beginning ? 0 : p == Current ? file.pos() : file.size();
    // TagLib looks for trailing tags further back than a small file goes; the position stays.
    if (from + offset >= 0)
        file.seek(from + offset);
}

TagStreamOffset TagStream::tell() const
{
    return TagStreamOffset(file.pos());
}

TagStreamOffset TagStream::length()
{
    return TagStreamOffset(file.size());
}

void TagStream::truncate(TagStreamOffset length)
{
    if (failure.isEmpty() && !file.resize(length))
        fail();
}

bool TagStream::write_at(qint64 position, const char* data, qint64 size)
{
    if (!failure.isEmpty())
        return false;
    if (!file.seek(position))
        return fail();
    // A write that meets a full disk first writes what fits without a word; the system says why
    // only to the next.
    for (qint64 done = 0; done < size;) {
        const qint64 wrote = file.write(data + done, size - done);
        if (wrote <= 0)
            return fail();
        done += wrote;
    }
    return true;
}

bool TagStream::move_tail(qint64 from, qint64 to)
{
    const qint64 end = file.size();
    const qint64 tail = end - from;
    QByteArray block;
    // Growing, the tail moves from its end backwards, so that nothing is read after it was
    // overwritten; on a full disk the first write, past the old end, is the one that fails.
    for (qint64 done = 0; done < tail;) {
        const qint64 size = std::min(MOVE_BLOCK, tail - done);
        const qint64 offset = to > from ? end - done - size : from + done;
        if (!file.seek(offset))
            return fail();
        block = file.read(size);
        if (block.size() != size)
            return fail();
        if (!write_at(offset + (to - from), block.constData(), size))
            return false;
        done += size;
    }
    if (to < from && failure.isEmpty() && !file.resize(end - (from - to)))
        return fail();
    return failure.isEmpty();
}

bool TagStream::fail()
{
    if (failure.isEmpty())
        failure = file.errorString();
    return false;
}
