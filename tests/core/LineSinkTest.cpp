// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>

#include "core/LineList.h"
#include "core/LineSink.h"

namespace vorin {
namespace {

// Whatever an operation does to a sink, a writer must write the bytes the list
// would save: the same random additions and replacements go to both, with
// blocks so small that lines of every length cross their ends.
TEST(LineWriter, WritesWhatTheListWouldSave) {
    std::mt19937 random(7);
    for (std::size_t blockSize : {64u, 100u, 4096u}) {
        for (bool bom : {false, true}) {
            LineList list;
            list.setBom(bom);
            std::string written;
            std::size_t writes = 0;
            LineWriter writer(
                [&](std::string_view block) {
                    EXPECT_FALSE(block.empty());
                    written.append(block);
                    ++writes;
                    return true;
                },
                bom, blockSize);
            for (int step = 0; step < 2000; ++step) {
                const std::string line(random() % 3 == 0 ? random() % 300 : random() % 20,
                                       static_cast<char>('a' + step % 26));
                LineSink& a = list;
                LineSink& b = writer;
                if (!a.empty() && random() % 4 == 0) {
                    EXPECT_EQ(a.back(), b.back());
                    // A piece of the last line itself, as the shortening of a
                    // subtitle passes it.
                    const std::string_view last = b.back();
                    const std::string piece(last.substr(0, last.size() / 2));
                    a.replace_back(piece);
                    b.replace_back(last.substr(0, last.size() / 2));
                } else if (step % 2 == 0) {
                    a.push_back(line);
                    b.push_back(line);
                } else {
                    a.append("{", line, "}", std::string_view("x"));
                    b.append("{", line, "}", std::string_view("x"));
                }
                ASSERT_EQ(a.size(), b.size());
                ASSERT_EQ(a.back(), b.back());
            }
            ASSERT_TRUE(writer.finish());
            EXPECT_EQ(written, list.toBytes()) << "block " << blockSize;
            EXPECT_GT(writes, 1u);
        }
    }
}

TEST(LineWriter, AnEmptyResultIsTheByteOrderMarkAlone) {
    for (bool bom : {false, true}) {
        std::string written;
        LineWriter writer(
            [&](std::string_view block) {
                written.append(block);
                return true;
            },
            bom);
        ASSERT_TRUE(writer.finish());
        EXPECT_EQ(written, bom ? "\xEF\xBB\xBF" : "");
    }
}

TEST(LineWriter, StopsWritingAtTheFirstFailureAndKeepsItsReason) {
    int calls = 0;
    LineWriter writer(
        [&](std::string_view) {
            ++calls;
            errno = ENOSPC;
            return false;
        },
        false, 64);
    for (int i = 0; i < 100; ++i) writer.push_back("a line of some thirty bytes, more or less");
    EXPECT_TRUE(writer.failed());
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(writer.error(), ENOSPC);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vorin
