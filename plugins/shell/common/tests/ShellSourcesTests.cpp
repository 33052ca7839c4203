// The sources' names: the overlay's title and label texts, and which sources
// the launcher names in its title.
#include <gtest/gtest.h>

#include "ShellSources.h"

namespace {

struct Case {
    int source;
    int title;     // the overlay's title text
    int label;     // the overlay's label text and the launcher's title
    bool launcher; // the launcher names the source
};

TEST(SourceNames, EverySourceHasItsTitleAndLabelTexts) {
    const Case cases[] = {
        {1, 112, 112, true},   {2, 111, 111, true},   {3, 127, 127, true},
        {4, 126, 126, true},   {5, 128, 128, true},   {28, 128, 128, true},
        {6, 114, 114, true},   {7, 129, 129, true},   {8, 205, 205, true},
        {9, 226, 226, true},   {10, 145, 144, true},  {11, 131, 130, true},
        {12, 249, 249, false}, {13, 248, 248, false}, {14, 134, 133, true},
        {15, 219, 219, true},  {19, 240, 240, true},  {20, 241, 241, true},
        {23, 235, 235, true},  {26, 243, 243, true},  {27, 247, 247, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const kvtshell::SourceName* name = kvtshell::FindSourceName(c.source);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->nSource, c.source);
        EXPECT_EQ(name->nTitleText, c.title);
        EXPECT_EQ(name->nLabelText, c.label);
        EXPECT_EQ(name->bLauncher, c.launcher);
    }
}

TEST(SourceNames, OtherSourcesHaveNone) {
    for (int source : {0, 16, 17, 18, 21, 22, 24, 25, 29, 255, -1}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(kvtshell::FindSourceName(source), nullptr);
    }
}

}  // namespace
