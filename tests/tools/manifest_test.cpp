/*
 * Builds resource items from manifest text and checks the items, the error messages and the list
 * of input files. Each test works in its own temporary folder, writes the sources it needs there,
 * and then calls BuildFromManifest on a file or BuildFromManifestText on a string with a base
 * folder and a label. That label, "m" here, stands in for the manifest's name in messages,
 * followed by the line number. When a build fails, the error is the result to look at.
 */
#include "tools/manifest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace resbuild {
namespace {

class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not remove each other's files.
        m_dir =
            std::filesystem::temp_directory_path() /
            ("manifest_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates m_dir as well; an output stream would not make missing folders by itself.
        std::filesystem::create_directories(m_dir / "art");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void WriteFile(const std::filesystem::path& name, const std::string& content) {
        // Binary mode leaves line ends and control bytes as the test gives them.
        std::ofstream(m_dir / name, std::ios::binary) << content;
    }

    std::filesystem::path m_dir;
};

TEST_F(ManifestTest, BuildsItemsFromInlineTextAndFiles) {
    WriteFile("art/blob.bin", std::string("\x01\x02", 2));
    WriteFile("art/door.spt", "0 0 1 1\n#.\n.#\n");
    // The layout varies on purpose: indentation, a CRLF line end and a space after '@' must all be
    // accepted, and the comment and blank line make no item.
    WriteFile("Brel1.manifest", "# comment\n"
                                "\n"
                                "PNT 1000 0 0\n"
                                "  SPT 1005 @art/door.spt\r\n"
                                "BLB 1990 @ art/blob.bin\n"
                                "IST 1007 \"two words\"\n");
    const ManifestBuild build = BuildFromManifest(m_dir / "Brel1.manifest");
    ASSERT_EQ(build.error, "");
    EXPECT_EQ(build.writer.Count(), 4u);
    ASSERT_NE(build.writer.Find("SPT", 1005), nullptr);
    // Four 16-bit bounds take 8 bytes, and two rows of two pixels take 2 bytes each because rows
    // are padded to an even size.
    EXPECT_EQ(build.writer.Find("SPT", 1005)->size(), 8u + 2u * 2u);
    EXPECT_EQ(*build.writer.Find("BLB", 1990), (std::vector<std::uint8_t>{1, 2}));
    // A 16-bit count, then nine characters and the closing zero.
    EXPECT_EQ(build.writer.Find("IST", 1007)->size(), 2u + 10u);
    // The manifest comes first, followed by the sources in the order of their lines.
    EXPECT_EQ(build.inputs,
              (std::vector<std::filesystem::path>{m_dir / "Brel1.manifest", m_dir / "art/door.spt",
                                                  m_dir / "art/blob.bin"}));
}

TEST_F(ManifestTest, NamesTheLineOfTheFirstError) {
    WriteFile("levels.table", "1 2\n");
    const std::pair<const char*, const char*> cases[] = {
        {"PNT 1 0 0\nIST 1 \"a\"\n\nPNT 1 5 5\n", "m:4: PNT 1 is defined twice: first at m:1"},
        {"\nPN 1 0 0\n", "m:2: 'PN' is not a type tag of three or four characters"},
        {"PNT 65536 0 0\n", "m:1: item id: 65536 is outside 0..65535"},
        {"PNT x 0 0\n", "m:1: item id: 'x' is not a number"},
        {"SND 5 @\n", "m:1: '@' must be followed by a file name"},
        {"SND 5 @a.wav loud\n", "m:1: SND takes nothing after the file name"},
        {"PNT 3 1\n", "m:1: PNT needs two numbers: a number is missing"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(BuildFromManifestText(text, m_dir, "m").error, expected) << text;
    }
    // Kept out of the table because the expected message contains the temporary folder's path.
    const std::string missing = BuildFromManifestText("SND 5 @none.wav\n", m_dir, "m").error;
    EXPECT_EQ(missing, "m:1: cannot read " + (m_dir / "none.wav").string());
    // Options reach the encoder: IN# takes the name of a table layout, and there is none so named.
    const std::string noLayout =
        BuildFromManifestText("IN# 5 @levels.table layout none\n", m_dir, "m").error;
    // Only the line prefix and the topic are checked, which leaves the encoder free to word the
    // rest.
    EXPECT_EQ(noLayout.rfind("m:1: ", 0), 0u) << noLayout;
    EXPECT_NE(noLayout.find("table layout"), std::string::npos) << noLayout;
}

TEST_F(ManifestTest, LooksUpSourcesBesideTheManifestFirstThenInTheSearchFolders) {
    std::filesystem::create_directories(m_dir / "gen1" / "art");
    std::filesystem::create_directories(m_dir / "gen2" / "art");
    // Each file's content names the folder it came from: a.bin exists beside the manifest and in
    // gen1, b.bin in both search folders, c.bin in gen2 alone. The bytes therefore show which copy
    // won.
    WriteFile("art/a.bin", "M");
    WriteFile("gen1/art/a.bin", "1");
    WriteFile("gen1/art/b.bin", "1");
    WriteFile("gen2/art/b.bin", "2");
    WriteFile("gen2/art/c.bin", "2");
    const std::vector<std::filesystem::path> search{m_dir / "gen1", m_dir / "gen2"};
    const ManifestBuild build = BuildFromManifestText(
        "BLB 1 @art/a.bin\nBLB 2 @art/b.bin\nBLB 3 @art/c.bin\n", m_dir, "m", search);
    ASSERT_EQ(build.error, "");
    const std::pair<std::uint16_t, char> expected[] = {{1, 'M'}, {2, '1'}, {3, '2'}};
    for (const auto& [id, content] : expected) {
        ASSERT_NE(build.writer.Find("BLB", id), nullptr) << id;
        EXPECT_EQ(*build.writer.Find("BLB", id),
                  (std::vector<std::uint8_t>{static_cast<std::uint8_t>(content)}))
            << id;
    }
    // The inputs name the copies actually used, not the places that were tried first.
    EXPECT_EQ(build.inputs, (std::vector<std::filesystem::path>{
                                m_dir / "art/a.bin", m_dir / "gen1/art/b.bin",
                                m_dir / "gen2/art/c.bin"}));

    const std::string missing = BuildFromManifestText("BLB 4 @art/d.bin\n", m_dir, "m", search).error;
    // When no folder has the file, the message gives the path beside the manifest.
    EXPECT_EQ(missing, "m:1: cannot read " + (m_dir / "art/d.bin").string());
}

} // namespace
} // namespace resbuild
