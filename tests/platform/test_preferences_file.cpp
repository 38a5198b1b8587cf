/*
 * Checks how PreferencesFile reads and writes integers kept in prefs.json, including when that
 * file is missing, damaged or impossible to write. Each test works in a folder of its own under
 * the system's temporary directory and collects warnings through a callback, so both the value
 * read and the number of warnings can be checked. Persistence is checked by opening another
 * PreferencesFile on the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/preferences_file.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

class PreferencesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (std::string("tc_prefs_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An aborted run may have left its folder behind. The folder is not created again here, so a
    // test can start with none at all.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The callback captures the fixture by pointer, so it must not be called after the test has
  // ended.
  PreferencesFile::Warn sink() {
    return [this](std::string m) { warnings_.push_back(std::move(m)); };
  }
  void writeRaw(const std::string& bytes) {
    fs::create_directories(dir_);
    // Binary mode keeps line ends exactly as the test gives them on every platform.
    std::ofstream(dir_ / "prefs.json", std::ios::binary) << bytes;
  }

  fs::path dir_;
  std::vector<std::string> warnings_;
};

TEST_F(PreferencesFileTest, BrokenFilesReadAsDefaults) {
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: no file at all
    int ratecount;      // what getInt("ratecount", 7) reads
    int other;          // what getInt("other", 7) reads
    bool warns;
  } cases[] = {
      {"missing", nullptr, 7, 7, false},
      {"good", R"({"ratecount": 3, "other": -2})", 3, -2, false},
      {"empty", "", 7, 7, true},
      {"whitespace", "  \n", 7, 7, true},
      {"truncated", R"({"ratecount": 3, "oth)", 7, 7, true},
      {"garbage bytes", "\x89PNG\r\n\x1a\n\xff\xfe\x00\x01", 7, 7, true},
      {"not an object", "[1, 2, 3]", 7, 7, true},
      {"wrong type for the key", R"({"ratecount": "three", "other": 5})", 7, 5, true},
      {"fraction", R"({"ratecount": 2.5})", 7, 7, true},
      {"boolean", R"({"ratecount": true})", 7, 7, true},
      {"too big for an int", R"({"ratecount": 99999999999})", 7, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one folder and one warning list, so both are reset or a case would see the
    // previous one's leftovers.
    fs::remove_all(dir_);
    warnings_.clear();
    if (c.bytes) writeRaw(c.bytes);
    PreferencesFile prefs(dir_, sink());
    EXPECT_EQ(prefs.getInt("ratecount", 7), c.ratecount);
    EXPECT_EQ(prefs.getInt("other", 7), c.other);
    // The count covers construction and both reads together. A truncated file therefore warns
    // once, not once per key, and a wrong type for ratecount adds one warning while other still
    // reads as 5.
    EXPECT_EQ(warnings_.size(), c.warns ? 1u : 0u);
  }
}

TEST_F(PreferencesFileTest, ValueSurvivesANewInstanceAndTheFolderIsMade) {
  const fs::path nested = dir_ / "deeper" / "still";
  {
    PreferencesFile prefs(nested, sink());
    prefs.setInt("ratecount", 1);
    // The later value for the same key must win, and writing volume afterwards must not lose it.
    prefs.setInt("ratecount", 2);
    prefs.setInt("volume", -40);
  }
  PreferencesFile again(nested, sink());
  EXPECT_EQ(again.getInt("ratecount", 0), 2);
  EXPECT_EQ(again.getInt("volume", 0), -40);
  EXPECT_TRUE(warnings_.empty());
  // Only the file itself is left behind, no temporary.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(nested))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferencesFileTest, WriteRepairsABrokenFile) {
  writeRaw(R"({"ratecount": )");
  {
    PreferencesFile prefs(dir_, sink());
    prefs.setInt("ratecount", 4);
  }
  // Opening or writing over the broken file may have warned; only what the second instance reports
  // counts here.
  warnings_.clear();
  PreferencesFile again(dir_, sink());
  EXPECT_EQ(again.getInt("ratecount", 0), 4);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferencesFileTest, LeftoverTemporaryFromACrashIsIgnoredAndReplaced) {
  writeRaw(R"({"ratecount": 5})");
  std::ofstream(dir_ / "prefs.json.tmp") << R"({"ratecount": 9)";  // cut off mid-write
  PreferencesFile prefs(dir_, sink());
  EXPECT_EQ(prefs.getInt("ratecount", 0), 5);
  prefs.setInt("ratecount", 6);
  // prefs is still alive here, so reading 6 through a second instance shows that setInt itself
  // reaches the disk, without waiting for the destructor.
  EXPECT_EQ(PreferencesFile(dir_, sink()).getInt("ratecount", 0), 6);
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferencesFileTest, UnwritableFolderWarnsAndKeepsTheValueForThisRun) {
  // A plain file where the folder should be: no permissions trick, so it holds as root too.
  fs::create_directories(dir_);
  std::ofstream(dir_ / "blocked") << "x";
  PreferencesFile prefs(dir_ / "blocked", sink());
  prefs.setInt("ratecount", 3);
  EXPECT_EQ(prefs.getInt("ratecount", 0), 3);
  // One warning in total for opening, the failed write and the read that follows it.
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace tc
