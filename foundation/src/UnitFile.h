// Whole-file access for the foundation's text files: UTF-16 little-endian,
// read at once and replaced in one step.
#pragma once

#include <string>

#include "plat/Types.h"

enum class FileRead { Ok, Missing, Failed };

// What a last odd byte of a file becomes: nothing, or the low byte of one more
// character whose high byte is zero.
enum class OddByte { Dropped, LowByte };

// Reads the whole file as UTF-16 little-endian text. Missing: the file does not
// exist; Failed: it does not open (with write access too when forWriting), its
// size is unknown or a read falls short.
FileRead ReadUtf16File(const WCHAR* path, bool forWriting, OddByte oddByte, std::u16string& text);

// Writes text beside the file and moves it over the file in one step; on any
// failure the file stays as it was and the result is FALSE.
BOOL ReplaceUtf16File(const WCHAR* path, const std::u16string& text);
