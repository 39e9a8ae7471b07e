#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Names the type of file system that holds an existing folder, as the system calls it ("ext4",
// "vfat", "exfat", "ntfs3", "fuseblk", "cifs", "apfs", ...); empty when it cannot tell. Tests put
// in their own, to place a folder on a file system this machine does not have.
using FileSystemTypeOf = std::function<QString(const QString& folder)>;

// The system's answer.
QString file_system_type(const QString& folder);

// The type of the mount of a device ("major:minor") in the text of Linux's
// /proc/self/mountinfo; empty when no line names the device.
QString mount_type_in(const QByteArray& mountinfo, const QByteArray& device);

// Whether names in an existing folder match whatever their case: known from the type of its
// file system as type_of names it, from the volume itself where the system tells (macOS), and
// otherwise from an entry looked up with its case swapped, which also finds the case-folding
// folders of file systems that otherwise tell case apart.
bool folder_ignores_case(const QString& folder, const FileSystemTypeOf& type_of);
