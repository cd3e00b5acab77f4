#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Line lists from files and into files.

#include <cstdio>
#include <string>

#include "core/FileError.h"
#include "core/LineList.h"
#include "core/LineSink.h"
#include "core/SafeFile.h"

namespace vorin {

// Reads a whole file. On failure `error` says why and `lines` is not touched.
bool LoadLineList(const std::string& path, LineList& lines, FileError& error);

// The same, mapping a regular file instead of copying it, for a command that
// is done with the list in moments: ask lines.sourceChanged() before keeping
// anything made from it. A list that lives on beside a file the user may edit
// (the window's) is loaded with KeepLineList.
bool MapLineList(const std::string& path, LineList& lines, FileError& error);

// The same for a list that lives on beside a file the user may edit: its
// lines stay as they were read whatever the file becomes. The file is mapped
// under a read lease where the kernel grants one, so that it costs neither
// fresh memory nor a copy, and its pages are copied the moment another
// program opens it to write (MappedFile.h); elsewhere it is read, as
// LoadLineList reads it.
bool KeepLineList(const std::string& path, LineList& lines, FileError& error);

// Writes a whole file through the safe writer (SafeFile.h): a failed save
// leaves an existing file exactly as it was.
bool SaveLineList(const LineList& lines, const std::string& path, FileError& error);

// Writes the file's bytes into an open safe file, which is not committed; on
// failure the file has given up and says why.
bool WriteLineList(const LineList& lines, SafeFile& file);

// Writes the file's bytes to an open stream (the command line's standard output).
bool WriteLineList(const LineList& lines, std::FILE* out, FileError& error);

// The message for a file that changed while it was read (sourceChanged()).
FileError ChangedWhileRead(const std::string& path);

}  // namespace vorin
