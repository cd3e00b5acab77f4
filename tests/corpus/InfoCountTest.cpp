// SPDX-License-Identifier: GPL-3.0-or-later
// info and the conversions read the same subtitles: for every file of the
// shared corpus, vorin-cli info's subtitles= is the number of blocks
// vorin-cli convert --to sr writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "core/LineList.h"

namespace vorin {
namespace {

namespace fs = std::filesystem;

std::size_t InfoSubtitles(const std::string& out) {
    const std::size_t at = out.find("\nsubtitles=");
    if (at == std::string::npos) return static_cast<std::size_t>(-1);
    return std::stoul(out.substr(at + 11));
}

// Blocks as an SR writer numbers them: "1" and a time line, then "2" and a
// time line, and so on; text lines in between are not counted however they look.
std::size_t WrittenBlocks(const std::string& bytes) {
    const LineList lines = LineList::fromBytes(bytes);
    std::size_t blocks = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == std::to_string(blocks + 1) && lines[i + 1].find(" --> ") != std::string_view::npos) ++blocks;
    return blocks;
}

TEST(Corpus, InfoCountsTheBlocksAnSrConversionWrites) {
    const fs::path corpus = VORIN_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus beside the checkout";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(corpus))
        if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    const testing::TempDir dir("vorin-info-count");
    ASSERT_TRUE(dir.ok());
    for (const fs::path& path : files) {
        const testing::CommandRun info = testing::RunCommand({"info", path.string()}, dir.path());
        ASSERT_EQ(info.status, 0) << path << ": " << info.err;
        const testing::CommandRun sr =
            testing::RunCommand({"convert", "--to", "sr", "--fps", "25", path.string()}, dir.path());
        // An unrecognised file converts to nothing and has no subtitles.
        const std::size_t blocks = sr.status == 0 ? WrittenBlocks(sr.out) : 0;
        EXPECT_EQ(InfoSubtitles(info.out), blocks) << path;
    }
}

}  // namespace
}  // namespace vorin
