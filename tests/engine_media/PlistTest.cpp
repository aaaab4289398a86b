/*
 * Feeds property-list XML to the parser, from strings and from files, and checks the typed values
 * that come back. A successful parse hands over an owned root whose lookups return pointers into
 * its tree, while a failed one returns null and fills the caller's error string. The file test
 * resolves relative names through the process-wide FileUtils, so it installs a temporary root
 * first and resets it at the end.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "support/TempDir.h"

using engine::Plist;

namespace {

// The keys are deliberately out of alphabetical order, and the base64 text is broken across an
// indented line, so one document also covers key order and whitespace inside data.
const char* kAllKinds = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>zeta</key><string>last &amp; first</string>
  <key>alpha</key><integer>-42</integer>
  <key>real</key><real>2.5</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>when</key><date>2013-05-01T10:00:00Z</date>
  <key>blob</key><data>SGVs
  bG8=</data>
  <key>list</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict></array>
</dict>
</plist>)";

TEST(PlistTest, ReadsEveryKindAndKeepsKeyOrder) {
  std::string error;
  std::unique_ptr<Plist> root = Plist::parse(kAllKinds, &error);
  ASSERT_TRUE(root) << error;
  ASSERT_TRUE(root->isDict());
  // Document order is the contract here: a sorted map would return alpha before zeta and fail.
  EXPECT_EQ(root->keys(), (std::vector<std::string>{"zeta", "alpha", "real", "yes", "no", "when", "blob", "list"}));
  EXPECT_EQ(root->stringFor("zeta"), "last & first");
  EXPECT_EQ(root->find("alpha")->integer(), -42);
  EXPECT_DOUBLE_EQ(root->numberFor("real"), 2.5);
  EXPECT_TRUE(root->boolFor("yes"));
  // The fallback passed is true, so a false result can only come from the stored element and not
  // from the default.
  EXPECT_FALSE(root->boolFor("no", true));
  EXPECT_EQ(root->find("when")->kind(), Plist::Kind::Date);
  EXPECT_EQ(root->find("blob")->text(), "Hello");
  const Plist* list = root->find("list");
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ(list->at(0)->integer(), 1);
  EXPECT_EQ(list->at(1)->stringFor("k"), "v");
  // Index 2 is one past the end of a two-element list and yields null, as an absent key does
  // below.
  EXPECT_EQ(list->at(2), nullptr);
  EXPECT_EQ(root->find("absent"), nullptr);
}

TEST(PlistTest, MalformedDocumentsFailWithAReason) {
  const std::string full = kAllKinds;
  std::string deep;
  // The 100 opening tags are matched by 100 closing ones, so imbalance is not what gets this case
  // rejected.
  for (int i = 0; i < 100; ++i) deep += "<array>";
  for (int i = 0; i < 100; ++i) deep += "</array>";
  const struct { const char* what; std::string xml; } cases[] = {
      {"empty", ""},
      {"not xml", "frames = {}"},
      {"cut off", full.substr(0, full.size() / 2)},
      {"empty plist", "<plist version=\"1.0\"></plist>"},
      {"key without value", "<plist><dict><key>a</key></dict></plist>"},
      {"value without key", "<plist><dict><string>a</string></dict></plist>"},
      {"unknown element", "<plist><dict><key>a</key><colour>red</colour></dict></plist>"},
      {"bad integer", "<plist><dict><key>a</key><integer>12px</integer></dict></plist>"},
      {"bad real", "<plist><dict><key>a</key><real>x</real></dict></plist>"},
      {"bad base64", "<plist><data>!!!</data></plist>"},
      {"nesting too deep", deep},
  };
  for (const auto& c : cases) {
    // A new string for each case keeps the message of an earlier failure from satisfying the check
    // below.
    std::string error;
    EXPECT_EQ(Plist::parse(c.xml, &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(PlistTest, ReadsFilesThroughTheResourceRoots) {
  testsupport::TempDir dir;
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoots({dir.path()});
  dir.write("assets/sheets/a.plist", "<plist><dict><key>frames</key><dict/></dict></plist>");
  std::unique_ptr<Plist> sheet = Plist::readFile("assets/sheets/a.plist");
  ASSERT_TRUE(sheet);
  // An empty dictionary is still found as a value, with size 0, unlike a missing key, which gives
  // null.
  EXPECT_EQ(sheet->find("frames")->size(), 0u);
  std::string error;
  EXPECT_EQ(Plist::readFile("assets/sheets/missing.plist", &error), nullptr);
  EXPECT_NE(error.find("missing.plist"), std::string::npos);
  // The instance is shared by the whole process, so the roots must not keep pointing at this
  // test's directory.
  files.reset();
}

}  // namespace
