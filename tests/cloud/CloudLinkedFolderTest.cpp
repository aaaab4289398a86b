// Another app on the device may swap the folders the cloud client fills for links:
// news pictures, copied data files and archives then do not arrive, the sequence
// ends not ok, and nothing is written where the links point.
#include <filesystem>
#include <string>

#include "CloudTest.h"
#include "ZipWriter.h"

namespace cloudtest {
namespace {

using Kind = CAppceleratorWrapper::eFileType;
namespace fs = std::filesystem;

class CloudLinkedFolder : public CloudTest {};

TEST_F(CloudLinkedFolder, NothingArrivesThroughALinkedFolder) {
  testsupport::TempDir outside;
  fs::create_symlink(outside.path(), content("news"));
  fs::create_symlink(outside.path(), content("downloads"));
  store("news_7.png", "picture seven");
  store("extra.txt", "extra");
  ASSERT_TRUE(writeZip(served.file("pack.zip"), {{"extras/README.txt", "read me"}}));
  const struct {
    const char* what;
    const char* file;
    Kind kind;
  } cases[] = {
      {"news picture", "online\nnews,7,news_7.png,news\n", Kind::kFileType_Status},
      {"news picture with a link", "online\nlink_news,7,news_7.png,news/promo,https://x.invalid/\n",
       Kind::kFileType_Status},
      {"copied data file", "data,7,extra.txt,copy,downloads\n", Kind::kFileType_Update},
      {"archive", "data,8,pack.zip,zip,downloads\n", Kind::kFileType_Update},
      {"archive into a folder below", "data,9,pack.zip,zip,downloads/extras\n", Kind::kFileType_Update},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store("hostile.txt", c.file);
    ASSERT_TRUE(fetch("hostile.txt", c.kind));
    EXPECT_FALSE(wrapper->IsOk());
    EXPECT_EQ(wrapper->GetDataBuild(), 3);
    int id = 0;
    EXPECT_FALSE(wrapper->HasNews(nullptr, id) || wrapper->HasNewsLink(nullptr, nullptr, id));
    EXPECT_TRUE(fs::is_empty(outside.path()));
  }
}

}  // namespace
}  // namespace cloudtest
