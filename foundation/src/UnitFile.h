// Whole-file access for the foundation's text files: UTF-16 little-endian,
// read at once and replaced in one step.
#pragma once

#include <string>

#include "plat/Types.h"

enum class FileRead { Ok, Missing, Failed };

// Reads the whole file as text of size / 2 units (a last odd byte is no
// character). Missing: the file does not exist; Failed: it does not open (with
// write access too when forWriting), its size is unknown or a read falls
// short.
FileRead ReadUtf16File(const WCHAR* path, bool forWriting, std::u16string& text);

// Writes text beside the file and moves it over the file in one step; on any
// failure the file stays as it was and the result is FALSE.
BOOL ReplaceUtf16File(const WCHAR* path, const std::u16string& text);
