/*
 * Checks the INI-style profile calls by writing files into the windows folder of a throwaway home
 * folder and reading them back, through the same calls or byte for byte. The fixture puts a sample
 * volaunch.ini in place before a test body runs, and tables of cases go through one shared read
 * helper. The calls take a file name and no handle, so a later read shows what an earlier write
 * left behind. The home folder comes from an environment variable, so a TempHome must exist before
 * any file is touched, and tests can't share a process in parallel.
 */
#include "platform/home.h"
#include "platform/profile.h"
#include "platform/temp_home.h"

#include <array>
#include <cstdio>
#include <span>
#include <gtest/gtest.h>
#include <string>

using namespace platform;
using brel_test::readFile;
using brel_test::TempHome;
using brel_test::writeFile;

namespace {

// The odd lines serve the checks below: a key ahead of any section, blanks around names and
// values, a key with no name, an empty value, a duplicate key in other case, a line without an
// equals sign and a second [general] section. A change here also changes the expected key lists,
// their byte counts and the text that the write tests search for.
constexpr std::string_view kSample = "; kept comment\r\n"
                                     "orphan=before any section\r\n"
                                     "[General]\r\n"
                                     "  User Name  =  Anna Berg  \r\n"
                                     "Prefs Directory=N:\\CLASS\\PUPILS\\ANNA\r\n"
                                     " = unnamed\r\n"
                                     "Empty=\r\n"
                                     "Num=3\r\n"
                                     "num=99\r\n"
                                     "no equals sign\r\n"
                                     "\r\n"
                                     "[ Students ]\r\n"
                                     "Pupil001=Ben\r\n"
                                     "[general]\r\n"
                                     "Late=second section of the same name\r\n";

struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    // May be null; a missing key then reads as an empty string.
    const char* defaultValue;
    // Must not be null, because it is compared with a std::string.
    const char* expected;
};

class ProfileTest : public ::testing::Test {
protected:
    // The name is stored in lower case while read() asks for VOLAUNCH.INI by default, so on a
    // case-sensitive file system the reads also depend on file names being matched without regard
    // to case.
    void SetUp() override { writeFile(home.home() / "windows" / "volaunch.ini", kSample); }
    std::string read(const char* section, const char* key, const char* def,
                     const char* file = "VOLAUNCH.INI") {
        std::array<char, 256> buffer{};
        GetPrivateProfileString(section, key, def, buffer.data(), buffer.size(), file);
        // The string ends at the first NUL, so this helper suits single values; the NUL-separated
        // lists need the length that the call returns.
        return buffer.data();
    }
    void expectReads(std::span<const ReadCase> cases, const char* file = "VOLAUNCH.INI") {
        for (const ReadCase& c : cases) {
            EXPECT_EQ(read(c.section, c.key, c.defaultValue, file), c.expected) << c.name;
        }
    }
    // GoogleTest builds a new fixture for each test, so a test doesn't see files written by
    // another. As a member it is built before SetUp runs, which needs the folder.
    TempHome home;
};

TEST_F(ProfileTest, ReadsValuesWithWindowsRules) {
    // Two rows are easy to misread. Num stands twice in the sample, as 3 and 99, and a lookup of
    // NUM stops at the first. The key " " is trimmed to an empty name and so matches the line " =
    // unnamed", while a null key would ask for the list of keys instead.
    const ReadCase cases[] = {
        {"plain value", "General", "Prefs Directory", "", "N:\\CLASS\\PUPILS\\ANNA"},
        {"spaces around key and value trimmed", "General", "User Name", "", "Anna Berg"},
        {"section and key in other case", "GENERAL", "user name", "", "Anna Berg"},
        {"first of duplicate keys wins", "General", "NUM", "", "3"},
        {"present empty value is not the default", "General", "Empty", "dflt", ""},
        {"missing key gives default", "General", "Nothing", "dflt", "dflt"},
        {"default loses trailing blanks", "General", "Nothing", "dflt  ", "dflt"},
        {"null default gives empty", "General", "Nothing", nullptr, ""},
        {"missing section gives default", "Absent", "Num", "x", "x"},
        {"spaces inside brackets trimmed", "students", "Pupil001", "", "Ben"},
        {"keys of a repeated section are not merged", "General", "Late", "no", "no"},
        {"line without equals holds no key", "General", "no equals sign", "d", "d"},
        {"key before any section is not read", "", "orphan", "d", "d"},
        {"a key with an empty name is found by an empty key", "General", " ", "d", "unnamed"},
    };
    expectReads(cases);
    EXPECT_EQ(read("General", "Num", "d", "missing.ini"), "d") << "missing file";
    // Without a file name the default is still trimmed: "dflt " loses its blank, and the answer 4
    // leaves out the ending NUL.
    std::array<char, 16> buffer{};
    EXPECT_EQ(GetPrivateProfileString("General", "Num", "dflt ", buffer.data(), buffer.size(),
                                      nullptr),
              4u);
    EXPECT_STREQ(buffer.data(), "dflt") << "no file gives the default";
}

TEST_F(ProfileTest, EnumeratesSectionsAndKeysAsNulSeparatedLists) {
    std::array<char, 256> buffer{};
    const auto n = GetPrivateProfileString(nullptr, nullptr, nullptr, buffer.data(), buffer.size(),
                                           "volaunch.ini");
    // The count takes in the NUL after each name but not the one that closes the list: 8 bytes for
    // General and 9 for Students make 17, and buffer[17] is the closing NUL. The second [general]
    // header adds no entry.
    EXPECT_EQ(std::string(buffer.data(), n), std::string("General\0Students\0", 17));
    EXPECT_EQ(buffer[n], '\0');

    const auto k = GetPrivateProfileString("general", nullptr, "", buffer.data(), buffer.size(),
                                           "volaunch.ini");
    // The names take 10 + 16 + 6 + 4 = 36 bytes with their NULs. The nameless key, the second num,
    // the line without an equals sign and Late from the repeated section are left out.
    EXPECT_EQ(std::string(buffer.data(), k),
              std::string("User Name\0Prefs Directory\0Empty\0Num\0", 36));

    EXPECT_EQ(GetPrivateProfileString("Absent", nullptr, "", buffer.data(), buffer.size(),
                                      "volaunch.ini"),
              0u);
}

TEST_F(ProfileTest, CutsWhatDoesNotFit) {
    std::array<char, 6> small{};
    // A list is cut and ends with two NULs, answering size - 2.
    EXPECT_EQ(
        GetPrivateProfileString(nullptr, nullptr, "", small.data(), small.size(), "volaunch.ini"),
        4u);
    // Six bytes hold four letters and two NULs, so a caller that walks the list up to an empty
    // name still finds its end.
    EXPECT_EQ(std::string(small.data(), 6), std::string("Gene\0\0", 6));
    // A value is cut to size - 1.
    EXPECT_EQ(GetPrivateProfileString("General", "User Name", "", small.data(), small.size(),
                                      "volaunch.ini"),
              5u);
    // The blank after Anna stays, because trimming works on the whole value and the cut to 5
    // characters comes afterwards.
    EXPECT_STREQ(small.data(), "Anna ");
    EXPECT_EQ(GetPrivateProfileString("General", "User Name", "", nullptr, 10, "volaunch.ini"), 0u);
}

TEST_F(ProfileTest, ReadsIntegersAsWindowsDoes) {
    writeFile(home.home() / "windows" / "num.ini",
              "[S]\nplain=30\nlead= 42abc\nneg=-3\nplus=+8\nword=abc\nbig=99999999999\n"
              "max=4294967295\nwrap=4294967299\nquoted=\"-12\"\nsingle='5'\n");
    struct IntCase {
        const char* key;
        std::int32_t defaultValue;
        std::uint32_t expected;
    };
    // Numbers wrap at 32 bits and negative ones come back as their unsigned pattern: -3 gives
    // 4294967296 - 3 = 4294967293, 4294967299 gives 3, and 99999999999 less 23 times 4294967296
    // gives 1215752191. Reading stops at the first character that is no digit, so "42abc" gives
    // 42. A key that exists but holds a word gives 0; the default is for a missing key.
    const IntCase cases[] = {
        {"plain", 7, 30},
        {"lead", 7, 42},
        {"neg", 7, 4294967293u},
        {"plus", 7, 8},
        {"word", 7, 0},
        {"big", 7, 1215752191u},
        {"max", 7, 0xFFFFFFFFu},
        {"wrap", 7, 3},
        {"quoted", 7, 4294967284u},
        {"single", 7, 5},
        {"missing", -1, 0xFFFFFFFFu},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(GetPrivateProfileInt("s", c.key, c.defaultValue, "NUM.INI"), c.expected) << c.key;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", -30000);
    ASSERT_TRUE(WritePrivateProfileString("S", "written", text, "NUM.INI"));
    // The cast back to a signed type recovers the negative number from the unsigned answer.
    EXPECT_EQ(static_cast<std::int32_t>(GetPrivateProfileInt("S", "written", 0, "NUM.INI")), -30000)
        << "a value written with %d reads back";
}

TEST_F(ProfileTest, StripsMatchingQuotesFromValues) {
    // One pair of equal quotes is taken off, and what was inside is not trimmed again: "a b "
    // keeps its last blank. A lone quote is not a pair, so it stays.
    writeFile(home.home() / "windows" / "q.ini",
              "[S]\nd=\"a b \"\ns='x'\nmixed=\"x'\none=\"\nempty=\"\"\ninner=a\"b\"\n");
    const ReadCase cases[] = {
        {"double quotes", "S", "d", "", "a b "},
        {"single quotes", "S", "s", "", "x"},
        {"quotes that do not match stay", "S", "mixed", "", "\"x'"},
        {"a lone quote stays", "S", "one", "", "\""},
        {"two quotes read empty", "S", "empty", "z", ""},
        {"quotes inside stay", "S", "inner", "", "a\"b\""},
    };
    expectReads(cases, "q.ini");
    EXPECT_EQ(profileString("S", "d", "", "q.ini"), "a b ");
}

TEST_F(ProfileTest, TrimsSectionAndKeyNamesBeforeLookingThemUp) {
    // Names are trimmed on writing as well as on reading. Without that, this call would add a
    // second section and key that look the same as the existing ones.
    ASSERT_TRUE(WritePrivateProfileString("  General ", " Num\t", "5", "volaunch.ini"));
    EXPECT_EQ(read("General", "Num", ""), "5") << "the write changed the existing key";
    EXPECT_EQ(read(" general", "num  ", ""), "5");
    EXPECT_EQ(profileSections("volaunch.ini"), (std::vector<std::string>{"General", "Students"}));
    // A null value deletes the key, and a null key, as further down, deletes the whole section.
    ASSERT_TRUE(WritePrivateProfileString(" Students ", " Pupil001 ", nullptr, "volaunch.ini"));
    EXPECT_EQ(read("Students", "Pupil001", "gone"), "gone");
    ASSERT_TRUE(WritePrivateProfileString(" students", nullptr, nullptr, "volaunch.ini"));
    EXPECT_EQ(profileSections("volaunch.ini"), (std::vector<std::string>{"General"}));
}

TEST_F(ProfileTest, WritesKeepTheRestOfTheFile) {
    ASSERT_TRUE(WritePrivateProfileString("general", "NUM", "4", "volaunch.ini"));
    ASSERT_TRUE(WritePrivateProfileString("General", "Added", "new", "volaunch.ini"));
    ASSERT_TRUE(WritePrivateProfileString("New Section", "k", " v ", "volaunch.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Students", "Pupil001", nullptr, "volaunch.ini"));

    EXPECT_EQ(read("General", "Num", ""), "4");
    EXPECT_EQ(read("General", "Added", ""), "new");
    EXPECT_EQ(read("new section", "K", ""), "v");
    EXPECT_EQ(read("Students", "Pupil001", "gone"), "gone");
    const std::string text = readFile(home.home() / "windows" / "volaunch.ini");
    EXPECT_NE(text.find("; kept comment\r\n"), std::string::npos);
    // Only the first of the two Num lines changes. The new key goes straight after num=99, ahead
    // of the line without an equals sign, which doesn't count as a key.
    EXPECT_NE(text.find("Num=4\r\nnum=99\r\nAdded=new\r\n"), std::string::npos)
        << "the key keeps its spelling and a new key follows the last key of its section\n"
        << text;

    // The file has both [General] and [general]. If the call removed just the first, the second
    // would still turn up in the section list below.
    ASSERT_TRUE(WritePrivateProfileString("GENERAL", nullptr, nullptr, "volaunch.ini"));
    EXPECT_EQ(read("General", "Num", "d"), "d");
    EXPECT_EQ(profileSections("volaunch.ini"),
              (std::vector<std::string>{"Students", "New Section"}));
}

TEST_F(ProfileTest, CreatesAMissingFileInTheWindowsFolder) {
    ASSERT_TRUE(WritePrivateProfileString("Brel", "Resource Path", "C:\\Data\\", "VORNEL.INI"));
    // The whole file is compared, so no blank line or other extra text may be added. The backslash
    // at the end of the value is stored as it is.
    EXPECT_EQ(readFile(home.home() / "windows" / "VORNEL.INI"),
              "[Brel]\r\nResource Path=C:\\Data\\\r\n")
        << "a new file gets CR LF line ends";
    writeFile(home.home() / "windows" / "unix.ini", "[A]\nk=1\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "j", "2", "unix.ini"));
    EXPECT_EQ(readFile(home.home() / "windows" / "unix.ini"), "[A]\nk=1\nj=2\n")
        << "an existing file keeps its line ends";
}

TEST_F(ProfileTest, ALineBreakInAValueCannotPlantAKey) {
    ASSERT_TRUE(
        WritePrivateProfileString("User List", "Anna", "kids\\A\r\n[Evil]\nx=1", "volaunch.ini"));
    EXPECT_EQ(read("Evil", "x", "none"), "none");
    // Each CR and each LF turns into one blank, so the CR LF pair leaves two and the lone LF
    // leaves one. The text stays on a single line, where [Evil] is part of the value.
    EXPECT_EQ(read("User List", "Anna", ""), "kids\\A  [Evil] x=1");
}

TEST_F(ProfileTest, AKeyThatWouldStartASectionIsRefused) {
    const std::string before = readFile(home.home() / "windows" / "volaunch.ini");
    // The leading blank is trimmed before the check, so it can't hide the bracket. Stored as a
    // line, such a key would be read as a section header.
    EXPECT_FALSE(WritePrivateProfileString("General", " [Evil", "x", "volaunch.ini"));
    EXPECT_EQ(readFile(home.home() / "windows" / "volaunch.ini"), before);
}

TEST_F(ProfileTest, BlanksAroundNamesAndValuesAreWhatWindowsTakesForBlanks) {
    // A CR that ends the last line of a file with LF line ends, a vertical tab, the DOS
    // end-of-file mark: none is part of a name or value, before or after a write.
    writeFile(home.home() / "windows" / "blanks.ini", "[S]\nv=\v1\f\nk=2\x1a\nlast=3\r");
    // The first pass reads the raw bytes and the second reads the file after a write, so a write
    // that glued the new line to the CR of "last" would show up there.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(read("S", "v", "", "blanks.ini"), "1") << pass;
        EXPECT_EQ(read("S", "k", "", "blanks.ini"), "2") << pass;
        EXPECT_EQ(read("S", "last", "", "blanks.ini"), "3") << pass;
        ASSERT_TRUE(WritePrivateProfileString("S", "added", "4", "blanks.ini"));
    }
}

TEST_F(ProfileTest, BadFilesGiveDefaultsAndAreNotOverwritten) {
    // The explicit length of 15 keeps the NUL bytes; built from the bare literal, the string would
    // end at its first byte and be empty.
    writeFile(home.home() / "windows" / "junk.ini", std::string("\0\xff[\x01=\n=\n[\n]]=]\0", 15));
    EXPECT_EQ(read("S", "k", "d", "junk.ini"), "d");
    // Text that can't be read as sections and keys doesn't block a write: the new section is added
    // and its key reads back.
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", "junk.ini"));
    EXPECT_EQ(read("S", "k", "d", "junk.ini"), "v");

    // A folder where the file should be: read gives the default, write fails.
    std::filesystem::create_directories(home.home() / "windows" / "dir.ini");
    EXPECT_EQ(read("S", "k", "d", "dir.ini"), "d");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "dir.ini"));
    // A write needs a section name; null is refused even though the file itself is fine.
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "volaunch.ini"));
}

TEST(ProfileHome, UnusableHomeFolderFailsWritesAndGivesDefaults) {
    TempHome home;
    // TempHome names the home folder but doesn't create it, so a plain file can take its place
    // here.
    writeFile(home.home(), "a file, not a folder");
    std::string error;
    EXPECT_FALSE(ensureHomeFolder(&error));
    EXPECT_NE(error.find("cannot be used"), std::string::npos) << error;
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "WIN.INI"));
    EXPECT_EQ(profileString("S", "k", "d", "WIN.INI"), "d");
    EXPECT_EQ(readFile(home.home()), "a file, not a folder");
}

} // namespace
