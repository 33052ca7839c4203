/*
 * Builds flash paths, reading the folder's attributes anew for each one, so no choice of folder is
 * kept between calls.
 */
#include "KVTFlash.h"

#include "plat/File.h"

CKVTString FlashFolder() {
    return CKVTString(GetFileAttributesW(u"\\KVTFlash") != INVALID_FILE_ATTRIBUTES ? u"\\KVTFlash" : u"\\NANDFlash");
}

CKVTString FlashRootFile(const WCHAR* name) {
    CKVTString path = FlashFolder();
    path += u"\\";
    // A null name adds nothing: the path then ends in the backslash.
    path += name;
    return path;
}

CKVTString FlashStateFile(const WCHAR* name) {
    CKVTString path = FlashFolder();
    path += u"\\$KVT$\\";
    path += name;
    return path;
}
