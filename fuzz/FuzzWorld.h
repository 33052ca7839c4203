// What every fuzz target shares: one platform world for the whole run (a
// temporary unit root, the virtual clock, the build's module folder), unit
// files written fresh for each input, and the pieces an input is cut into.
//
// A target defines LLVMFuzzerTestOneInput and calls FuzzWorld() first. It is
// built twice: with libFuzzer under KVT_FUZZ, and into a replay program of the
// regular test suite that feeds it every file of its corpus and of its saved
// crash inputs (ReplayMain.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "plat/Types.h"

// Prepares the world at the first call; cheap afterwards.
void FuzzWorld();

// Writes a unit file with a modification time no earlier write had, so every
// reader that keeps a file while its size and time stay sees the new bytes.
void WriteFreshFile(LPCWSTR unitPath, const std::string& bytes);

// A check of a target's own oracle: on failure the message goes to stderr and
// the run aborts, which the fuzzer and the replay both report.
void FuzzCheck(bool ok, const char* what);

// Cuts an input into pieces from the front.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_size == 0; }
    // The next byte (0 when none is left).
    uint8_t Byte();
    // The next 4 bytes as a little-endian number (missing bytes are 0).
    uint32_t Number();
    // UTF-16 little-endian units up to (not including) a zero unit or the end.
    std::u16string Text();
    // The next n bytes, fewer at the end.
    std::string Bytes(size_t n);
    // Everything left.
    std::string Rest();

private:
    const uint8_t* m_data;
    size_t m_size;
};
