/*
 * Looks up a source number in a constant table that holds its text numbers.
 */
#include "ShellSources.h"

namespace kvtshell {

namespace {

// Order carries no meaning: 28 stands after 5 and shares its text 128.
const SourceName kSourceNames[] = {
    {1, 112, 112, true},   {2, 111, 111, true},   {3, 127, 127, true},   {4, 126, 126, true},
    {5, 128, 128, true},   {28, 128, 128, true},  {6, 114, 114, true},   {7, 129, 129, true},
    {8, 205, 205, true},   {9, 226, 226, true},   {10, 145, 144, true},  {11, 131, 130, true},
    {12, 249, 249, false}, {13, 248, 248, false}, {14, 134, 133, true},  {15, 219, 219, true},
    {19, 240, 240, true},  {20, 241, 241, true},  {23, 235, 235, true},  {26, 243, 243, true},
    {27, 247, 247, true},
};

}  // namespace

const SourceName* FindSourceName(int nSource) {
    // By reference, so the pointer returned is into the static table and stays valid; numbers in
    // the gaps, such as 16, give null.
    for (const SourceName& name : kSourceNames)
        if (name.nSource == nSource) return &name;
    return nullptr;
}

}  // namespace kvtshell
