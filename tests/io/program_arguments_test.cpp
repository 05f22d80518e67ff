/*
 * Checks ReadProgramArguments, which turns a list of argument words into an arguments record or an
 * error text, and ProgramUsage, whose lines make up the help. Accepted forms fill the matching
 * fields and leave the error empty. Refused forms must give exactly the message that names the
 * offending word.
 */
#include "io/program_arguments.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(ProgramArguments, ReadsTheKnownOptions) {
    EXPECT_TRUE(ReadProgramArguments({}).error.empty());
    const auto pictures = ReadProgramArguments({"--screenshots", "/tmp/pictures"});
    EXPECT_TRUE(pictures.error.empty());
    EXPECT_EQ(pictures.arguments.screenshots, "/tmp/pictures");
    // --svg is read after the folder and file of --export, and png stays off when only svg is
    // asked for.
    const auto exported = ReadProgramArguments({"--export", "/tmp/pictures", "filter.tv3", "--svg"});
    EXPECT_TRUE(exported.error.empty());
    EXPECT_EQ(exported.arguments.exportFolder, "/tmp/pictures");
    EXPECT_EQ(exported.arguments.exportFile, "filter.tv3");
    EXPECT_TRUE(exported.arguments.svg);
    EXPECT_FALSE(exported.arguments.png);
    EXPECT_EQ(ReadProgramArguments({"design.tv3"}).arguments.designFile, "design.tv3");
    EXPECT_TRUE(ReadProgramArguments({"-h"}).arguments.help);
    EXPECT_TRUE(ReadProgramArguments({"--help"}).arguments.help);
}

struct Refused {
    std::vector<std::string> arguments;
    std::string error;
};

TEST(ProgramArguments, RefusesWhatItDoesNotKnowAndNamesIt) {
    // Messages are compared exactly, and the first word labels a failure; every list here has at
    // least one word.
    for (const Refused& c : {Refused{{"--bogus"}, "unknown option --bogus"},
                             Refused{{"--help", "-x"}, "unknown option -x"},
                             Refused{{"--screenshots"}, "--screenshots needs a folder"},
                             Refused{{"--screenshots", ""}, "--screenshots needs a folder"},
                             Refused{{"a.tv3", "b.tv3"}, "unexpected argument b.tv3"},
                             Refused{{"a.tv3", "--screenshots", "/tmp/p"}, "unexpected argument a.tv3"},
                             Refused{{"--export", "/tmp/pictures"}, "--export needs a folder and a design file"},
                             Refused{{"--png"}, "--png goes with --export"}})
        EXPECT_EQ(ReadProgramArguments(c.arguments).error, c.error) << c.arguments.front();
}

TEST(ProgramArguments, UsageNamesEveryOption) {
    std::string usage;
    for (const std::string& line : ProgramUsage()) usage += line + "\n";
    // Each option must appear with its placeholder words somewhere in the joined usage lines.
    for (const char* option : {"--screenshots FOLDER", "--export FOLDER FILE.tv3", "--svg", "--png", "--help"}) EXPECT_NE(usage.find(option), std::string::npos);
}

}  // namespace
}  // namespace tavrel
