// The catalogue checker: the shipped German catalogue and template pass, a broken catalogue
// gets one report per fault on the line of the fault.
#include "translations/checker/CatalogueCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using vx::lclcheck::CheckCatalogue;
using vx::lclcheck::CheckOptions;
using vx::lclcheck::InfoOf;
using vx::lclcheck::Report;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::pair<int, std::string>> LinesAndRules(const std::vector<Report>& reports) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& r : reports) out.emplace_back(r.line, std::string(InfoOf(r.rule).id));
    return out;
}

std::string Describe(const std::vector<Report>& reports) {
    std::string out;
    for (const auto& r : reports) out += std::to_string(r.line) + ": " + std::string(InfoOf(r.rule).id) + ": " + r.message + "\n";
    return out;
}

const std::string kSource = VX_SOURCE_DIR;

TEST(CatalogueCheck, GermanCatalogueIsCompleteAndClean) {
    const auto reports = CheckCatalogue("7.lcl", ReadFile(kSource + "/translations/7.lcl"), CheckOptions{true});
    EXPECT_TRUE(reports.empty()) << Describe(reports);
}

TEST(CatalogueCheck, TemplateIsUpToDateAndOnlyItsNameIsReported) {
    const std::string text = ReadFile(kSource + "/translations/template.lcl.txt");
    EXPECT_EQ(text, vx::lclcheck::TemplateText()) << "regenerate with: vx-lcl-check --template > translations/template.lcl.txt";
    const auto reports = CheckCatalogue("template.lcl.txt", text, CheckOptions{true});
    EXPECT_EQ(LinesAndRules(reports), (std::vector<std::pair<int, std::string>>{{0, "file-name"}})) << Describe(reports);
}

TEST(CatalogueCheck, BrokenCatalogueGetsOneReportPerFault) {
    const auto reports = CheckCatalogue("407.lcl", ReadFile(kSource + "/tests/native/release/fixtures/407.lcl"), CheckOptions{});
    const std::vector<std::pair<int, std::string>> expected{
        {2, "missing-placeholder"}, {3, "too-few-fields"}, {4, "delimiters"},   {5, "tilde"},
        {6, "escape"},              {7, "unknown-name"},   {8, "unknown-form"}, {9, "unknown-name"},
        {10, "indented-comment"},   {11, "duplicate"},     {12, "no-text"},     {13, "extra-placeholder"},
        {14, "unknown-name"},       {15, "unknown-form"},  {16, "empty-text"},  {17, "unused-hint"},
        {18, "unknown-form"},       {19, "extra-placeholder"}, {20, "unknown-form"}};
    EXPECT_EQ(LinesAndRules(reports), expected) << Describe(reports);
}

TEST(CatalogueCheck, ReportsSayWhatTheLoaderReads) {
    const auto reports = CheckCatalogue("7.lcl", "<SP>~FileNotFound~Hello %s1%\r\n<SP>~VistaplexNotLoaded~\"a~b\"\r\n", {});
    ASSERT_EQ(reports.size(), 2u) << Describe(reports);
    EXPECT_NE(reports[0].message.find("reads \"ello %s1\""), std::string::npos) << reports[0].message;
    EXPECT_NE(reports[1].message.find("caption \"\" and hint \"\""), std::string::npos) << reports[1].message;
}

struct FileNameCase {
    const char* name;
    bool loaded;
};

class CatalogueFileName : public testing::TestWithParam<FileNameCase> {};

TEST_P(CatalogueFileName, IsReportedWhenTheLoaderIgnoresIt) {
    const auto reports = CheckCatalogue(GetParam().name, "", {});
    EXPECT_EQ(reports.empty(), GetParam().loaded) << Describe(reports);
}

INSTANTIATE_TEST_SUITE_P(Names, CatalogueFileName,
                         testing::Values(FileNameCase{"7.lcl", true}, FileNameCase{"407.lcl", true},
                                         FileNameCase{"0409.lcl", true}, FileNameCase{"c0a.LCL", true},
                                         FileNameCase{"0000000407.lcl", true}, FileNameCase{"FFFFFFFF.lcl", true},
                                         FileNameCase{"readme.lcl", false}, FileNameCase{"0.lcl", false},
                                         FileNameCase{"409.en.lcl", false}, FileNameCase{"0x409.lcl", false},
                                         FileNameCase{"409.txt", false}, FileNameCase{"100000000.lcl", false},
                                         FileNameCase{"-7.lcl", false}, FileNameCase{" 7.lcl", false},
                                         FileNameCase{".lcl", false}));

struct EncodingCase {
    const char* what;
    std::string bytes;
    std::vector<std::pair<int, std::string>> expected;
};

class CatalogueEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(CatalogueEncoding, IsJudgedByItsByteOrderMark) {
    const auto reports = CheckCatalogue("7.lcl", GetParam().bytes, {});
    EXPECT_EQ(LinesAndRules(reports), GetParam().expected) << GetParam().what << "\n" << Describe(reports);
}

const std::string kGoodLine = "NotesForm~Label1~\"Hintergr\xC3\xBCnde:\"";

INSTANTIATE_TEST_SUITE_P(
    Marks, CatalogueEncoding,
    testing::Values(
        EncodingCase{"UTF-8 with mark", "\xEF\xBB\xBF" + kGoodLine, {}},
        EncodingCase{"UTF-8 without mark", "; x\n" + kGoodLine, {{2, "encoding"}}},
        EncodingCase{"ASCII without mark", "NotesForm~Label1~\"Background:\"", {}},
        EncodingCase{"bad UTF-8 after the mark", "\xEF\xBB\xBF; a\r\n; b\r\nNotesForm~Label1~\"\xC3(\"", {{3, "encoding"}}},
        EncodingCase{"UTF-16 LE", std::string("\xFF\xFE" "N\0~\0x\0", 8), {{1, "too-few-fields"}}},
        EncodingCase{"UTF-16 BE", std::string("\xFE\xFF\0N\0~\0x", 8), {{1, "too-few-fields"}}},
        EncodingCase{"NUL ends the text", std::string("; a\nNotesForm~Label1~\"x\"\n\0garbage", 33), {{3, "nul"}}},
        EncodingCase{"lone CR ends lines", "; a\r<SP>~K\r", {{2, "too-few-fields"}}}));

}  // namespace
