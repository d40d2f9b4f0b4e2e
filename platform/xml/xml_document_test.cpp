/*
 * Checks the XML reader from both ends: strings given straight to Parse cover navigation, joined
 * text, entities, encodings and length limits, and files in a temporary directory cover how Load
 * reports failures. The distinction running through the tests is that malformed content gives an
 * empty document, while a missing, unreadable or oversized file gives a failed result.
 */
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fs/test_files.h"

namespace pl::xml {
namespace {

TEST(XmlDocumentTest, ChildrenSkipTextCommentsAndInstructions) {
  const Document doc = Document::Parse(
      "<?xml version=\"1.0\"?><root>\n  <!-- note -->\n  <a n=\"1\">x</a><?pi data?>\n  <b/>text<a n=\"2\"/>\n"
      "  <!-- tail --></root>");
  ASSERT_TRUE(doc.Parsed());
  const Node root = doc.Root();
  EXPECT_EQ(root.Name(), "root");
  // The three are a, b and a; the blanks, the loose text, both comments and the instruction
  // between them do not count.
  ASSERT_EQ(root.ElementChildren().size(), 3u);
  EXPECT_EQ(root.FirstElementChild().Attribute("n"), "1");
  EXPECT_EQ(root.LastElementChild().Attribute("n"), "2");
  EXPECT_EQ(root.Children("a").size(), 2u);
  EXPECT_EQ(root.Child("b").Name(), "b");
  EXPECT_FALSE(root.Child("B")) << "names are exact";
  EXPECT_FALSE(root.Child("a").Attribute("N").has_value());
  EXPECT_FALSE(Node().Child("a"));
  EXPECT_EQ(Node().Text(), "");
}

TEST(XmlDocumentTest, TextJoinsDescendantsAndTrimsTheEnds) {
  const Document doc = Document::Parse("<r>\n  one <i>two</i><![CDATA[ <three> ]]>\n</r>");
  // The line end and blanks at the outer ends go, while those between the pieces stay, including
  // the one that opens the CDATA section. Its angle brackets are plain text.
  EXPECT_EQ(doc.Root().Text(), "one two <three>");
  EXPECT_EQ(Document::Parse("<r>a&amp;b&#65;</r>").Root().Text(), "a&bA");
}

TEST(XmlDocumentTest, MalformedOrHostileInputGivesAnEmptyDocument) {
  const char* cases[] = {
      "",
      "<r><a></r>",
      "not xml at all",
  };
  for (const char* text : cases) {
    const Document doc = Document::Parse(text);
    EXPECT_FALSE(doc.Parsed()) << text;
    EXPECT_FALSE(doc.Root()) << text;
    // Lookups go on from the null root without a check and end in empty text.
    EXPECT_EQ(doc.Root().Child("a").Text(), "") << text;
  }
}

TEST(XmlDocumentTest, EntitiesOfADocumentTypeAreNeverExpanded) {
  const Document doc = Document::Parse(
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\"><!ENTITY y \"yy\">]><r>&x;&y;</r>");
  // The external and the internal entity are treated alike: both references stay in the text as
  // written.
  EXPECT_EQ(doc.Root().Text(), "&x;&y;");
}

TEST(XmlDocumentTest, ReadsUtf16AndCutsTextsOnCharacterBoundaries) {
  // "<r a="é">Ünï</r>" in UTF-16 LE with a byte order mark.
  const std::u16string wide = u"<r a=\"\u00e9\">\u00dcn\u00ef</r>";
  std::string bytes = "\xFF\xFE";
  for (char16_t c : wide) {
    // Low byte first, as the byte order mark announces: U+00E9 becomes E9 00.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  const Document doc = Document::Parse(bytes);
  ASSERT_TRUE(doc.Parsed());
  EXPECT_EQ(doc.Root().Attribute("a"), "\xC3\xA9");
  EXPECT_EQ(doc.Root().Text(), "\xC3\x9Cn\xC3\xAF");
  // The text is C3 9C 6E C3 AF, so a limit of 2 ends exactly after the first character, while a
  // limit of 1 falls inside it.
  EXPECT_EQ(doc.Root().Text(2), "\xC3\x9C");
  EXPECT_EQ(doc.Root().Text(1), "") << "half a character is dropped";

  const std::string long_text(300, 'x');
  const Document big = Document::Parse("<r v=\"" + long_text + "\">" + long_text + "</r>");
  // Text and attribute values share the default limit, so 300 characters come back as 255 from
  // both; the next check passes a smaller limit of its own.
  EXPECT_EQ(big.Root().Text().size(), kMaxTextBytes);
  EXPECT_EQ(big.Root().Attribute("v")->size(), kMaxTextBytes);
  EXPECT_EQ(big.Root().Attribute("v", 49)->size(), 49u);
}

class XmlFileTest : public fs::testing::TempDirTest {};

TEST_F(XmlFileTest, LoadTellsMissingFromUnreadableAndTooLarge) {
  const auto missing = Document::Load((dir_ / "none.xml").string());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.status().code(), StatusCode::kNotFound);

  fs::testing::PutFile(dir_ / "Map.XML", "<m><x/></m>");
  // The name differs from the stored one in letter case and still finds the file.
  const auto found = Document::Load((dir_ / "map.xml").string());
  ASSERT_TRUE(found.ok()) << found.status().message();
  EXPECT_TRUE(found->Root().Child("x"));

  fs::testing::PutFile(dir_ / "bad.xml", "<m>");
  const auto bad = Document::Load((dir_ / "bad.xml").string());
  // An unclosed element is no load failure, so callers have to look at Parsed or Root as well.
  ASSERT_TRUE(bad.ok());
  EXPECT_FALSE(bad->Parsed());

  std::filesystem::create_directory(dir_ / "dir.xml");
  const auto directory = Document::Load((dir_ / "dir.xml").string());
  ASSERT_FALSE(directory.ok());
  // A directory exists, so it is reported as unreadable and not as missing.
  EXPECT_EQ(directory.status().detail(), static_cast<int>(DomError::kUnreadable));

  fs::testing::PutFile(dir_ / "big.xml", "<m/>");
  // Grows the file to one byte over the limit without writing out the content. The size is judged
  // before parsing, so the bytes added do not matter.
  std::filesystem::resize_file(dir_ / "big.xml", kMaxFileSize + 1);
  const auto big = Document::Load((dir_ / "big.xml").string());
  ASSERT_FALSE(big.ok());
  EXPECT_EQ(big.status().detail(), static_cast<int>(DomError::kTooLarge));
}

}  // namespace
}  // namespace pl::xml
