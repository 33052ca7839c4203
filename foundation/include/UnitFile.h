// Whole-file access for the plug-ins' own files: UTF-16 little-endian text or
// plain bytes, read at once and replaced in one step.
#pragma once

#include <string>
#include <vector>

#include "plat/Types.h"

#include <cstdint>

// TooLarge: the file holds more bytes than its reader takes; nothing was read.
enum class FileRead { Ok, Missing, Failed, TooLarge };

// A file read as UTF-16 little-endian text. A file of odd length ends in a
// byte that is no character: it is kept apart as the tail.
struct Utf16File {
    std::u16string text;
    std::string tail;  // empty, or the last byte of a file of odd length
};

// Reads the whole file. Missing: the file does not exist; Failed: it does not
// open (with write access too when forWriting), its size is unknown or a read
// falls short; TooLarge: it holds more than maxBytes.
FileRead ReadUtf16File(const WCHAR* path, bool forWriting, Utf16File& file, uint64_t maxBytes = UINT64_MAX);

// Reads the whole file. Missing: it does not exist; Failed: it does not open,
// its size is unknown or a read falls short; TooLarge: it holds more than
// maxBytes.
FileRead ReadFileBytes(const WCHAR* path, std::vector<BYTE>& bytes, uint64_t maxBytes = UINT64_MAX);

// Writes the bytes beside the file and moves them over the file in one step; on
// any failure (a full volume among them) the file stays as it was and the
// result is FALSE. A file that holds the bytes already is not written again.
BOOL ReplaceFileBytes(const WCHAR* path, const std::vector<BYTE>& bytes);

// Writes text (then the tail bytes) beside the file and moves it over the file
// in one step; on any failure the file stays as it was and the result is FALSE.
BOOL ReplaceUtf16File(const WCHAR* path, const std::u16string& text, const std::string& tail = std::string());
