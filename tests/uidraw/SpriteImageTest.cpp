/*
 * Checks that a sprite's rectangle is cut from its picture with the right pixels in the right
 * order. The fixture writes a small two-coloured PNG into a temporary content folder, and the test
 * asks for a sprite's pixels and reads single bytes of the result. Rectangles count rows from the
 * bottom, while the returned bytes start with the top row, so a picture that differs between top
 * and bottom is needed to catch a wrong flip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/Content.h"
#include "render/Texture2D.h"
#include "ui/Sprite.h"
#include "uidraw/SpriteImage.h"

using namespace tf;

namespace {

// A content folder holding a 4x4 picture: the bottom-left 2x2 quarter red,
// the rest blue.
class SpriteImage : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = Content::Root();
        root_ = std::filesystem::temp_directory_path() /
                ("tf_sprite_image_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(root_ / "sprites");
        Texture2D picture(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                picture.SetPixel(x, y, x < 2 && y < 2 ? Color::red() : Color::blue());
            }
        }
        auto png = picture.EncodeToPNG();
        std::ofstream(root_ / "sprites/quarters.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        Content::SetRoot(root_);
    }
    void TearDown() override {
        // The root is restored before the folder it pointed to is deleted.
        Content::SetRoot(savedRoot_);
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_, savedRoot_;
};

}  // namespace

TEST_F(SpriteImage, ASpriteShowsItsRectangleOfThePicture) {
    Sprite sprite;
    sprite.name = "quarters";
    sprite.image = "sprites/quarters.png";
    sprite.rect = {0, 0, 2, 3};  // from the bottom left: red rows 0-1, a blue row 2 above
    std::vector<uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(SpritePixels(sprite, pixels, error)) << error;
    // Two by three pixels with four bytes each.
    ASSERT_EQ(pixels.size(), 2u * 3 * 4);
    // Top row first: blue, then the red rows.
    EXPECT_EQ(pixels[2], 255);  // blue
    EXPECT_EQ(pixels[0], 0);
    // A row takes 8 bytes, so byte 8 starts the middle row and 16 + 4 is the second pixel of the
    // bottom one.
    EXPECT_EQ(pixels[8 + 0], 255);  // red
    EXPECT_EQ(pixels[16 + 4 + 0], 255);

    // Starting at 3 with a size of 2 ends at 5, one past the 4-pixel edge; this must fail and not
    // be cut to fit.
    sprite.rect = {3, 3, 2, 2};
    EXPECT_FALSE(SpritePixels(sprite, pixels, error));
    EXPECT_NE(error.find("outside the 4x4 picture"), std::string::npos);
    sprite.image = "sprites/missing.png";
    EXPECT_FALSE(SpritePixels(sprite, pixels, error));
    EXPECT_FALSE(error.empty());
}
