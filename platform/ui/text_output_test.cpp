/*
 * Checks the text sink through nested captures, a null sink and a stream sink on a temporary file,
 * then the listing a string list prints. The tests hold a capture for their whole length, and its
 * destructor puts back the sink found at the start, whatever the body installed in between.
 */
#include "platform/ui/text_output.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/lists/str_list.h"

namespace pl::ui {
namespace {

TEST(TextOutputTest, ACaptureTakesTheTextExactlyAndPutsThePreviousSinkBack) {
  ScopedTextCapture outer;
  {
    ScopedTextCapture inner;
    WriteText("The card is:\n");
    WriteText("");
    WriteText(".");
    EXPECT_EQ(inner.Take(), "The card is:\n.");
    EXPECT_EQ(inner.Take(), "");
    WriteText("after");
    EXPECT_EQ(inner.Take(), "after");
  }
  WriteText("outer again");
  EXPECT_EQ(outer.Take(), "outer again");
}

TEST(TextOutputTest, ANullSinkDropsTheTextAndAStreamSinkWritesItThrough) {
  ScopedTextCapture restore;  // puts the sink of the other tests back
  SetTextSink(nullptr);
  WriteText("dropped");

  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  SetTextSink(MakeStreamTextSink(stream));
  WriteText("----\n");
  WriteText("NB31");
  std::rewind(stream);
  char read[32] = {};
  // Five characters of the first text, newline included, and four of the second.
  EXPECT_EQ(std::fread(read, 1, sizeof read - 1, stream), 9u);
  EXPECT_EQ(std::string(read), "----\nNB31");
  // The sink keeps the bare FILE pointer, so it is taken out before the stream is closed.
  SetTextSink(nullptr);
  std::fclose(stream);
}

TEST(TextOutputTest, AListIsShownUnderItsTitleOneEntryALine) {
  ScopedTextCapture capture;
  CStrList list;
  list.Append("FEED");
  list.Append("S-1");
  list.DisplayList("Other Objects");
  CStrList().DisplayList("Parent Objects");
  EXPECT_EQ(capture.Take(), "Other Objects\n  FEED\n  S-1\nParent Objects\n");
}

}  // namespace
}  // namespace pl::ui
