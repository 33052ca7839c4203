// The shared fuzz harness of a page: the page is built from its shipped
// layout by the page test kit, and an input becomes a series of its parser
// messages. Each step picks a message of the page's list, then one of its
// codes (or any code, mostly out of range) and an lParam of the code's kind: a
// value, a record of the declared size filled with input bytes, or a text
// without a terminator. Records and texts lie in memory of exactly their
// size, so a read past them shows.
//
// A page adds its target with one line in its CMakeLists.txt,
//     kvt_page_fuzz(<Plugin> <messages.cpp>)
// where the source defines FuzzPageMessages() (and its parsers, which are
// registered as recording doubles before the page is loaded).
#pragma once

#include <vector>

#include "plat/Types.h"

struct FuzzCode {
    enum Kind { Value, Record, Text };
    WPARAM code;
    Kind kind;
    size_t size;  // Record: its declared size in bytes
};

struct FuzzMessage {
    UINT msg;
    const GUID* parser;  // the parser class that sends it; null: the host
    std::vector<FuzzCode> codes;
};

// Defined by each page's message list.
const std::vector<FuzzMessage>& FuzzPageMessages();
