// Host files that the unit's own components read straight from the host
// (the page framework's layout and language files, the skin manager's
// packages and pictures, the registry file), not through file handles. Only
// regular files are opened: a folder, a pipe, a device or a socket in a
// file's place answers at once, never blocking; and what is read is bounded,
// so that no file on a card can stall a page. Plug-ins do not call these
// (Platform.h leaves this header out).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plat/Types.h"

// Opens a host file for its data when it is a regular file; -1 at once for
// anything else (errno EACCES) or a file that cannot be opened (errno as
// open(2) sets it). flags are open(2)'s (O_CLOEXEC is added); the descriptor
// comes back blocking.
PLAT_API int PlatOpenRegularFile(const std::string& host, int flags, mode_t mode = 0);
// Reads a regular host file whole when it holds at most `most` bytes; false
// (bytes empty) for anything else: missing, not a regular file, larger than
// that (known by its size before it is read; errno EFBIG), or unreadable.
PLAT_API bool PlatReadHostFile(const std::string& host, size_t most, std::vector<BYTE>& bytes);
// The first `count` bytes of a regular host file (fewer when it is shorter),
// whatever its size; false as above but for its size.
PLAT_API bool PlatReadHostFileStart(const std::string& host, size_t count, std::vector<BYTE>& start);

// The largest picture file the unit reads (a logo or wallpaper from the
// card): a few screens of the unit's size a side, and its bytes as a 32-bit
// BMP of that size.
constexpr int kPlatMostPictureSide = 2048;
constexpr size_t kPlatMostPictureBytes = size_t{kPlatMostPictureSide} * kPlatMostPictureSide * 4 + 4096;
// Whether a picture file is one the unit takes, told before it is read from
// its first bytes (a PNG's or a BMP's header: 26 bytes do) and its size: at
// most kPlatMostPictureSide pixels a side and kPlatMostPictureBytes bytes. A
// camera's picture, or a damaged or hostile file claiming a huge size, is
// refused. False for a head that is no PNG or BMP header. PlatLoadPicture
// (plat/Gdi.h) and the skin manager read only pictures that fit.
PLAT_API bool PlatPictureFits(const void* head, size_t headSize, uint64_t fileBytes);
