/*
 * Checks that the font manager keeps one record for each pair of name and size, and hands out
 * pointers that stay valid as its list grows. A record exists even when its font could not be
 * opened; its handle is then null. Much of this is visible only in the messages on standard
 * output, so the tests capture that output and compare it word for word.
 */
#include "engine/FontManager.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace {

class FontManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (TTF_WasInit() == 0)
            TTF_Init();
    }
};

constexpr const char* displayFace = "Cornerstone Regular.ttf";

// Three requests give only two loading messages, because the repeated one is answered from the
// existing record.
TEST_F(FontManagerTest, OneRecordPerNameAndSize) {
    FontManager fonts;
    fonts.openAll();
    testing::internal::CaptureStdout();
    Font* first = fonts.getFont(displayFace, 48);
    Font* again = fonts.getFont(displayFace, 48);
    Font* smaller = fonts.getFont(displayFace, 24);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(first, again);
    EXPECT_NE(first, smaller);
    ASSERT_NE(first->handle(), nullptr);
    ASSERT_NE(smaller->handle(), nullptr);
    EXPECT_NE(first->handle(), smaller->handle());
    EXPECT_EQ(log,
        "Loading font: 48 point Cornerstone Regular.ttf\nLoading font: 24 point Cornerstone Regular.ttf\n");
    EXPECT_EQ(fonts.count, 2);
}

TEST_F(FontManagerTest, NamesAreCaseSensitive) {
    FontManager fonts;
    testing::internal::CaptureStdout();
    Font* a = fonts.getFont("a.ttf", 10);
    Font* b = fonts.getFont("A.ttf", 10);
    // Ends the capture and drops the text; only the two pointers matter here.
    testing::internal::GetCapturedStdout();
    EXPECT_NE(a, b);
}

TEST_F(FontManagerTest, GrowingTheListKeepsRecordsInPlace) {
    FontManager fonts;
    fonts.openAll();
    testing::internal::CaptureStdout();
    std::vector<Font*> first;
    for (int size = 10; size < 30; ++size)
        first.push_back(fonts.getFont(displayFace, size));
    // Sizes 10 to 29 make 20 records and fill the list exactly, so the next new size forces it to
    // grow.
    EXPECT_EQ(fonts.capacity, 20);
    fonts.getFont(displayFace, 30);
    EXPECT_EQ(fonts.capacity, 30);
    EXPECT_EQ(fonts.count, 21);
    // Callers keep these pointers, so growing must not move the records: size 10 must still give
    // first[0].
    for (int size = 10; size < 30; ++size)
        EXPECT_EQ(fonts.getFont(displayFace, size), first[static_cast<size_t>(size - 10)]);
    testing::internal::GetCapturedStdout();
}

// The failed record is kept, so the second request neither tries the file again nor repeats the
// message.
TEST_F(FontManagerTest, AMissingFileIsReportedOnceAndKeptWithoutAHandle) {
    FontManager fonts;
    fonts.openAll();
    testing::internal::CaptureStdout();
    Font* missing = fonts.getFont("no such font.ttf", 24);
    Font* again = fonts.getFont("no such font.ttf", 24);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "Loading font: 24 point no such font.ttf\nFont loading failed.\n");
    EXPECT_EQ(missing, again);
    EXPECT_EQ(missing->handle(), nullptr);
}

// Before openAll a request fails even for a font that exists, but its record stays, and openAll
// fills in the handle of that same record.
TEST_F(FontManagerTest, RecordsMadeBeforeOpeningAreOpenedLaterWithoutAMessage) {
    FontManager fonts;
    testing::internal::CaptureStdout();
    Font* early = fonts.getFont(displayFace, 18);
    const std::string before = testing::internal::GetCapturedStdout();
    EXPECT_EQ(before, "Loading font: 18 point Cornerstone Regular.ttf\nFont loading failed.\n");
    EXPECT_EQ(early->handle(), nullptr);
    testing::internal::CaptureStdout();
    fonts.openAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(early->handle(), nullptr);
}

TEST_F(FontManagerTest, ShutdownFreesOpenedFontsInCreationOrder) {
    testing::internal::CaptureStdout();
    {
        // The manager lives in an inner block so that its destructor prints while the output is
        // still captured.
        FontManager fonts;
        fonts.openAll();
        fonts.getFont(displayFace, 40);
        fonts.getFont("missing.ttf", 12);
        fonts.getFont("Bembo.ttf", 24);
        fonts.getFont(displayFace, 18);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    // Skips the loading messages. The missing font never had a handle, so no line for it may
    // appear between sizes 40 and 24.
    const std::string frees = log.substr(log.find("Free font"));
    EXPECT_EQ(frees,
        "Free font: 40 point Cornerstone Regular.ttf\nFree font: 24 point Bembo.ttf\n"
        "Free font: 18 point Cornerstone Regular.ttf\n");
}

} // namespace
