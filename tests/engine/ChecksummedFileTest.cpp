// SPDX-License-Identifier: MIT
// The checked text files behind replays and ghosts: the exact bytes written (players keep such
// files across versions, so the layout and the hash must not drift), what reads back, and every
// way a file is refused, each with one line naming the file and leaving the caller's body alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/ChecksummedFile.h"
#include "tests/TempDir.h"

namespace {

using lhtest::readFile;
using lhtest::writeFile;

TEST(ChecksummedFile, WritesKindBodyAndTheHashOfBothAndReadsTheBodyBack) {
    // FNV-1a of "longhaul-test 1\nlevel 3\n", worked out by hand from its definition.
    EXPECT_EQ(lh::ChecksummedFile::seal("longhaul-test 1", "level 3\n"),
              "longhaul-test 1\nlevel 3\ncheck f1665f2e7d8b8062\n");
    lhtest::TempDir dir;
    const auto file = dir.path / "deep" / "er" / "run.test";
    for (const std::string body : {"level 3\nsteps 2\n1 0 0 0 0\n", ""}) {
        SCOPED_TRACE(body);
        ASSERT_EQ(lh::ChecksummedFile::save(file, "longhaul-test 1", body), "");
        EXPECT_EQ(readFile(file), lh::ChecksummedFile::seal("longhaul-test 1", body));
        std::string back = "left over";
        EXPECT_EQ(lh::ChecksummedFile::load(file, "longhaul-test 1", "a test file", back), "");
        EXPECT_EQ(back, body);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part")) << "the temporary file is renamed";
}

TEST(ChecksummedFile, RefusesChangedCutForeignAndMissingFiles) {
    lhtest::TempDir dir;
    const auto file = dir.path / "run.test";
    const std::string good = lh::ChecksummedFile::seal("longhaul-test 1", "level 3\nposes 1\n1 2 3\n");
    std::string changed = good;
    changed[changed.find("1 2 3")] = '7';
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"a figure changed", changed, "damaged (its checksum does not match)"},
        {"the check line gone", good.substr(0, good.find("check ")), "cut short"},
        {"cut inside the body", good.substr(0, 20), "cut short"},
        {"the check glued to the body", "longhaul-test 1\nlevel 3check " + good.substr(good.size() - 17), "cut short"},
        {"another kind", lh::ChecksummedFile::seal("longhaul-other 1", "level 3\n"), "not a test file"},
        {"another version of the kind", lh::ChecksummedFile::seal("longhaul-test 2", "level 3\n"), "not a test file"},
        {"empty", "", "not a test file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file, c.text);
        std::string body = "untouched";
        const std::string error = lh::ChecksummedFile::load(file, "longhaul-test 1", "a test file", body);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << "the line names the file: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(body, "untouched");
    }
    std::string body;
    EXPECT_EQ(lh::ChecksummedFile::load(dir.path / "missing.test", "longhaul-test 1", "a test file", body),
              (dir.path / "missing.test").string() + ": cannot be read");
}

}  // namespace
