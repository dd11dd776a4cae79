/*
 * Checks how SvgHeaderSize finds a picture's pixel size in the text of an SVG file. Each table row
 * is written to a temporary file, read back through the function and compared with the row's
 * expected answer. A path with no file behind it is tried last, then the folder is removed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/SpriteLoader.h"

using engine::SpriteLoader;

namespace {

// When sized is false, width and height are not compared, so the zeros in those rows say nothing
// about the outputs after a refusal.
struct HeaderCase {
  const char* label;
  const char* svg;
  bool sized;
  int width, height;
};

TEST(SpriteLoaderTest, TheSizeComesFromTheRootElementsWholeNumbersOnly) {
  // 8192 passes and 8193 is refused, so these two rows fix the limit as inclusive.
  const HeaderCase cases[] = {
      {"double quotes", "<svg xmlns='http://www.w3.org/2000/svg' width=\"120\" height=\"80\">", true, 120, 80},
      {"single quotes and px", "<svg width='64px' height='32px' viewBox='0 0 64 32'>", true, 64, 32},
      {"spaces round the equals sign", "<svg\n  width = '10'\theight= \"20\" >", true, 10, 20},
      {"on a later line of the file", "<?xml version='1.0'?>\n<!-- a picture -->\n<svg height='5' width='7'>", true, 7,
       5},
      {"stroke-width is another attribute", "<svg stroke-width='3' width='40' height='30'>", true, 40, 30},
      {"the first of two", "<svg width='9' width='99' height='9'>", true, 9, 9},
      {"a fraction", "<svg width='10.5' height='20'>", false, 0, 0},
      {"a percentage", "<svg width='100%' height='20'>", false, 0, 0},
      {"no height", "<svg width='10'>", false, 0, 0},
      {"zero", "<svg width='0' height='20'>", false, 0, 0},
      {"over the largest side", "<svg width='8193' height='20'>", false, 0, 0},
      {"the largest side", "<svg width='8192' height='1'>", true, 8192, 1},
      // Once read by a number conversion that threw on such a count, ending the game at start.
      {"more digits than any integer holds", "<svg width='99999999999999999999999' height='20'>", false, 0, 0},
      {"no root element", "<html width='10' height='20'>", false, 0, 0},
      {"the size only outside the root element", "<svg viewBox='0 0 1 1'><rect width='10' height='20'/>", false, 0,
       0},
  };
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("mergekeep_svghead_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const HeaderCase& c : cases) {
    const auto file = (dir / "picture.svg").string();
    // The temporary stream closes when this statement ends, so the text is on disk before the read
    // below; opening it again truncates the previous row's text.
    std::ofstream(file) << c.svg << "</svg>";
    int w = 0, h = 0;
    EXPECT_EQ(SpriteLoader::SvgHeaderSize(file, w, h), c.sized) << c.label;
    if (c.sized) {
      EXPECT_EQ(w, c.width) << c.label;
      EXPECT_EQ(h, c.height) << c.label;
    }
  }
  int w = 0, h = 0;
  EXPECT_FALSE(SpriteLoader::SvgHeaderSize((dir / "missing.svg").string(), w, h));
  // With an error code, a failed removal does not throw and so cannot fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
