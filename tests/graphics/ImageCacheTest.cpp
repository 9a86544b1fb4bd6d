/*
 * Checks that pictures are shared while in use and dropped when they should be, mostly by
 * capturing the log and counting its load lines. The fixture writes a small PNG and releases the
 * cache before and after each test, so no picture carries over. Handles share ownership of the
 * pixel data, and the cache holds on to a picture itself only when asked to keep it. A last test
 * decodes files directly, without the cache, to check turning and cropping.
 */
#include "graphics/ImageManager.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each position has its own colour as long as x and y stay below 16, so a shifted or turned
// picture cannot pass for the right one: (3, 2) gives 0x302040.
std::uint32_t gradient(int x, int y) {
    return static_cast<std::uint32_t>((x * 16) << 16 | (y * 16) << 8 | 0x40);
}

class ImageCacheTest : public testing::Test {
protected:
    void SetUp() override {
        ImageManager::releaseInstance();
        path = testPictures::writePng("cache.png", 8, 4, gradient);
    }
    void TearDown() override { ImageManager::releaseInstance(); }

    std::string path;
};

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(ImageCacheTest, ALivePictureIsFoundWithoutLoadingAgain) {
    testing::internal::CaptureStdout();
    ImageHandle first = ImageManager::loadImage(path, false);
    ImageHandle second = ImageManager::loadImage(path, false);
    const std::string log = testing::internal::GetCapturedStdout();
    // The second request looks the picture up but does not load it, so the single load line stands
    // between two find lines.
    EXPECT_EQ(log,
        "\t\t+++ Find image: " + path + "\n\t\t+++ Load image: " + path + "\n\t\t+++ Find image: " + path
            + "\n");
    ASSERT_TRUE(first.exists());
    EXPECT_EQ(first.imageData, second.imageData);
    EXPECT_EQ(first.getWidth(), 8);
    EXPECT_EQ(first.getHeight(), 4);
    EXPECT_EQ(first.pixel(3, 2), gradient(3, 2));
}

TEST_F(ImageCacheTest, AnUnkeptPictureGoesWithItsLastHandle) {
    testing::internal::CaptureStdout();
    { ImageHandle handle = ImageManager::loadImage(path, false); }
    // The only handle died with the block above, so the file has to be loaded a second time.
    ImageHandle again = ImageManager::loadImage(path, false);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(occurrences(log, "+++ Load image: "), 2);
    EXPECT_TRUE(again.exists());
    EXPECT_EQ(ImageManager::getInstance()->imagesByPath.size(), 1u);
}

TEST_F(ImageCacheTest, AKeptPictureStaysUntilTheCacheIsReleased) {
    testing::internal::CaptureStdout();
    // A weak pointer watches the picture without keeping it alive, so what it reports depends on
    // the cache and the handles alone.
    std::weak_ptr<RawImageData> watch;
    {
        ImageHandle handle = ImageManager::loadImage(path, true);
        watch = handle.imageData;
    }
    ImageHandle again = ImageManager::loadImage(path, false);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(occurrences(log, "+++ Load image: "), 1);
    // With the last handle gone, only the cache can still be holding the picture. The request with
    // false just before did not undo the earlier wish to keep it.
    again = ImageHandle();
    EXPECT_FALSE(watch.expired());
    ImageManager::releaseInstance();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(ImageManager::getInstance(), nullptr);
    ImageManager::releaseInstance(); // a second release does nothing
}

TEST_F(ImageCacheTest, PathsDifferingInCaseAreDifferentPictures) {
    // Both files hold the same pixels, so only the path can tell the two pictures apart.
    const std::string upper = testPictures::writePng("Cache.png", 8, 4, gradient);
    testing::internal::CaptureStdout();
    ImageHandle a = ImageManager::loadImage(path, false);
    ImageHandle b = ImageManager::loadImage(upper, false);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(occurrences(log, "+++ Load image: "), 2);
    EXPECT_NE(a.imageData, b.imageData);
}

TEST_F(ImageCacheTest, AMissingFileIsReportedAndLeavesNoEntry) {
    testing::internal::CaptureStdout();
    // Asking to keep the picture must not leave an empty entry behind when the load fails.
    ImageHandle missing = ImageManager::loadImage("test-pictures/none.png", true);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log,
        "\t\t+++ Find image: test-pictures/none.png\n\t\t+++ Load image: test-pictures/none.png\n"
        "ImageManager::getImagePtrbyURL() : Failed to load image test-pictures/none.png\n");
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.getWidth(), 0);
    EXPECT_TRUE(ImageManager::getInstance()->imagesByPath.empty());
    EXPECT_TRUE(ImageManager::getInstance()->keptImages.empty());
}

TEST_F(ImageCacheTest, LookupWithoutLoadingFindsOnlyLivePictures) {
    testing::internal::CaptureStdout();
    ImageHandle alive = ImageManager::loadImage(path, false);
    EXPECT_EQ(ImageManager::getInstance()->getImagePtrbyURL(path, false, false), alive.imageData);
    EXPECT_EQ(
        ImageManager::getInstance()->getImagePtrbyURL("test-pictures/other.png", false, false), nullptr);
    testing::internal::GetCapturedStdout();
}

TEST(RawImageData, QuarterTurnsAndCropsWhenDecoding) {
    const std::string path = testPictures::writePng("turn.png", 3, 2, gradient);
    RawImageData straight(path);
    ASSERT_TRUE(straight.loadFromFile(path, 0, 0, 0, 0, 0));
    RawImageData turned(path);
    ASSERT_TRUE(turned.loadFromFile(path, 1, 0, 0, 0, 0));
    // A quarter turn swaps the sides, 3 by 2 becoming 2 by 3. The picture turns clockwise: its
    // bottom left pixel, (0, 1), ends up at the top left. The masks below leave out the alpha
    // byte.
    ASSERT_EQ(turned.width, 2);
    ASSERT_EQ(turned.height, 3);
    // g = 1: element (i, j) is surface pixel (top + i, H - 1 - left - j).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(turned.pixelAt(j, i) & 0xFFFFFF, gradient(i, 1 - j)) << i << "," << j;
    RawImageData cropped(path);
    // One column is cut from the left and one row from the top, so 3 by 2 shrinks to 2 by 1 and
    // the first pixel left is the old (1, 1).
    ASSERT_TRUE(cropped.loadFromFile(path, 0, 1, 0, 1, 0));
    EXPECT_EQ(cropped.width, 2);
    EXPECT_EQ(cropped.height, 1);
    EXPECT_EQ(cropped.pixelAt(0, 0) & 0xFFFFFF, gradient(1, 1));
    RawImageData missing("none");
    EXPECT_FALSE(missing.loadFromFile("test-pictures/none.png", 0, 0, 0, 0, 0));
}

} // namespace
