// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/format/Format.h"

namespace vorin {
namespace {

// Each format has one row, found by its value and by its command name, and no
// two rows share a name: a format added without its row, or with another's
// name, fails here.
TEST(FormatTable, EveryFormatHasOneRowOfItsOwn) {
    std::set<std::string> names, commandNames;
    for (const SubtitleFormat format : {SubtitleFormat::Mdvd, SubtitleFormat::Tm, SubtitleFormat::Sr,
                                        SubtitleFormat::Mpl2, SubtitleFormat::Vtt, SubtitleFormat::Ass}) {
        const FormatRow& row = FormatOf(format);
        EXPECT_EQ(row.id, format);
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(commandNames.insert(row.commandName).second) << row.commandName;
        SubtitleFormat named = SubtitleFormat::None;
        EXPECT_TRUE(FormatFromCommandName(row.commandName, named));
        EXPECT_EQ(named, format);
    }
    EXPECT_EQ(names.size(), kFormats.size());
    EXPECT_STREQ(FormatName(SubtitleFormat::None), "none");
    SubtitleFormat named = SubtitleFormat::Tm;
    EXPECT_FALSE(FormatFromCommandName("none", named));
    EXPECT_FALSE(FormatFromCommandName("SR", named));
    EXPECT_EQ(named, SubtitleFormat::Tm);
}

TEST(FormatTable, UnitsAndTheListOfNames) {
    EXPECT_TRUE(CountsFrames(SubtitleFormat::Mdvd));
    EXPECT_FALSE(CountsFrames(SubtitleFormat::None));
    EXPECT_EQ(FormatOf(SubtitleFormat::Tm).unitsPerSecond, 1);
    EXPECT_EQ(FormatOf(SubtitleFormat::Sr).unitsPerSecond, 1000);
    EXPECT_EQ(FormatOf(SubtitleFormat::Mpl2).unitsPerSecond, 10);
    EXPECT_EQ(FormatOf(SubtitleFormat::Vtt).unitsPerSecond, 1000);
    EXPECT_EQ(FormatOf(SubtitleFormat::Ass).unitsPerSecond, 100);
    EXPECT_EQ(CommandNames(", ", " albo "), "tm, mdvd, sr, mpl2, vtt albo ass");
}

}  // namespace
}  // namespace vorin
