// The shared fuzz harness of a page: the page is built from its shipped
// layout by the page test kit, and an input becomes a series of its parser
// messages. Each step picks a message of the page's list, then one of its
// codes (or any code, mostly out of range) and an lParam of the code's kind: a
// value, a record of the declared size filled with input bytes, a counted
// record with as many entries as its count (taken from the input) names, or
// a text with its terminator (as the items declare their texts). Records and texts
// lie in memory of exactly their size, so a read past them shows.
//
// A page adds its target with one line in its CMakeLists.txt,
//     kvt_page_fuzz(<Plugin> <messages.cpp> [SUBPAGES <id>...])
// where the source defines FuzzPageMessages() (and its parsers, which are
// registered as doubles before the page is loaded). A container page names
// the sub pages it shows: the input's first byte picks the one it is loaded
// with, and a step may switch to another through the host instead of sending
// a message. Without SUBPAGES the page is loaded with sub page 1.
#pragma once

#include <utility>
#include <vector>

#include "KVTItems.h"
#include "KVTPageKit.h"
#include "plat/Types.h"

struct FuzzCode {
    enum Kind { Value, Record, Text, Counted };
    WPARAM code;
    Kind kind;
    size_t size;  // Record: its declared size in bytes; Counted: its head's
    // A record whose address the page may keep until its sender reports it
    // gone (a listed network; FuzzCodes marks a record declared kept): kept
    // until the input ends, not freed after its step.
    bool kept = false;
    size_t entry = 0;  // Counted: the size of each entry its count names
};

struct FuzzMessage {
    UINT msg;
    const GUID* parser;  // the parser class that sends it; null: the host
    std::vector<FuzzCode> codes;
    // Registers the parser's double; null: a recording parser that answers
    // only IKVTEventSource (FuzzParserMessage names a typed one).
    bool (*addDouble)(CKVTPageKit& kit) = nullptr;
    // A control's notification (a code is the control's id): sent to the
    // host window, which routes it to the page as a control's own.
    bool notification = false;
};

// The message of a parser the page binds through its own interface, sent by
// the typed double T (KVTTypedDouble.h) of its class.
template <class T>
FuzzMessage FuzzParserMessage(UINT msg, std::vector<FuzzCode> codes) {
    return {msg, &T::kClassId, std::move(codes), [](CKVTPageKit& kit) { return kit.AddParser<T>(); }};
}

// The codes of a parser family's declared items; records of pointers are
// left out (only a device makes them).
std::vector<FuzzCode> FuzzCodes(const KVTItemTable& items);

// Defined by each page's message list.
const std::vector<FuzzMessage>& FuzzPageMessages();
