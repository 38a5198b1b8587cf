#include "platform/core/preferences_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tc {
namespace {

namespace fs = std::filesystem;

class PreferencesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id too: every checkout on the machine runs these tests, maybe at once.
    dir_ = fs::temp_directory_path() /
           (std::string("tc_prefs_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  PreferencesFile::Warn sink() {
    return [this](std::string m) { warnings_.push_back(std::move(m)); };
  }
  void writeRaw(const std::string& bytes) {
    fs::create_directories(dir_);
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
    fs::remove_all(dir_);
    warnings_.clear();
    if (c.bytes) writeRaw(c.bytes);
    PreferencesFile prefs(dir_, sink());
    EXPECT_EQ(prefs.getInt("ratecount", 7), c.ratecount);
    EXPECT_EQ(prefs.getInt("other", 7), c.other);
    EXPECT_EQ(warnings_.size(), c.warns ? 1u : 0u);
  }
}

TEST_F(PreferencesFileTest, ValueSurvivesANewInstanceAndTheFolderIsMade) {
  const fs::path nested = dir_ / "deeper" / "still";
  {
    PreferencesFile prefs(nested, sink());
    prefs.setInt("ratecount", 1);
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
  warnings_.clear();
  PreferencesFile again(dir_, sink());
  EXPECT_EQ(again.getInt("ratecount", 0), 4);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferencesFileTest, LeftoverTemporariesFromACrashAreIgnoredAndCleared) {
  writeRaw(R"({"ratecount": 5})");
  // Cut off mid-write, long ago; and one that may be another running copy's, just begun.
  for (const char* name : {"prefs.json.tmp", "prefs.json.1-2-3.tmp", "prefs.json.4-5-6.tmp"})
    std::ofstream(dir_ / name) << R"({"ratecount": 9)";
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(dir_ / "prefs.json.tmp", longAgo);
  fs::last_write_time(dir_ / "prefs.json.1-2-3.tmp", longAgo);
  PreferencesFile prefs(dir_, sink());
  EXPECT_EQ(prefs.getInt("ratecount", 0), 5);
  prefs.setInt("ratecount", 6);
  EXPECT_EQ(PreferencesFile(dir_, sink()).getInt("ratecount", 0), 6);
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.1-2-3.tmp"));
  EXPECT_TRUE(fs::exists(dir_ / "prefs.json.4-5-6.tmp"));
  EXPECT_TRUE(warnings_.empty());
}

// Only a small regular file is read; anything else reads as defaults with a warning, at
// once (a pipe must not block start-up, a device must not fill memory).
TEST_F(PreferencesFileTest, OnlyASmallRegularFileIsRead) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    int ratecount;
    bool warns;
  } cases[] = {
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, 7, true},
      {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, 7,
       true},
      {"a folder", [](const fs::path& f) { fs::create_directories(f); }, 7, true},
      {"a megabyte",
       [](const fs::path& f) {
         std::ofstream(f) << R"({"ratecount": 3)" << std::string(1 << 20, ' ') << "}";
       },
       7, true},
      {"a link to a good file",
       [](const fs::path& f) {
         std::ofstream(f.parent_path() / "real.json") << R"({"ratecount": 3})";
         fs::create_symlink(f.parent_path() / "real.json", f);
       },
       3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    warnings_.clear();
    const fs::path file = dir_ / "prefs.json";
    c.make(file);
    // Should the reader block on the pipe, a writer that comes and goes frees it, so the
    // test fails on the time instead of hanging.
    std::atomic<bool> done{false};
    std::thread unblock([&] {
      for (int i = 0; i < 200 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!done && fs::is_fifo(file)) ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));
    });
    const auto t0 = std::chrono::steady_clock::now();
    PreferencesFile prefs(dir_, sink());
    const auto took = std::chrono::steady_clock::now() - t0;
    done = true;
    unblock.join();
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(prefs.getInt("ratecount", 7), c.ratecount);
    EXPECT_EQ(warnings_.size(), c.warns ? 1u : 0u);
  }
}

// Each write has a temporary of its own: a folder squatting on a fixed name does not stop
// it, and two running copies writing at once never leave a reader an empty or broken file.
TEST_F(PreferencesFileTest, TwoCopiesWritingAtOnceNeverShowABrokenFile) {
  fs::create_directories(dir_ / "prefs.json.tmp");
  PreferencesFile one(dir_, sink()), two(dir_, sink());
  one.setInt("ratecount", 1);
  EXPECT_EQ(PreferencesFile(dir_, sink()).getInt("ratecount", 0), 1);

  std::atomic<bool> stop{false};
  auto writer = [&](PreferencesFile& p) {
    for (int i = 0; !stop; ++i) p.setInt("ratecount", i);
  };
  std::thread a(writer, std::ref(one)), b(writer, std::ref(two));
  int broken = 0, reads = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(dir_ / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    ++reads;
    if (!nlohmann::json::parse(text.str(), nullptr, false).is_object()) ++broken;
  }
  stop = true;
  a.join();
  b.join();
  EXPECT_EQ(broken, 0) << "of " << reads << " reads";
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_TRUE(e.path().filename() == "prefs.json" || e.path().filename() == "prefs.json.tmp")
        << e.path() << " left behind";
}

TEST_F(PreferencesFileTest, UnwritableFolderWarnsAndKeepsTheValueForThisRun) {
  // A plain file where the folder should be: no permissions trick, so it holds as root too.
  fs::create_directories(dir_);
  std::ofstream(dir_ / "blocked") << "x";
  PreferencesFile prefs(dir_ / "blocked", sink());
  prefs.setInt("ratecount", 3);
  EXPECT_EQ(prefs.getInt("ratecount", 0), 3);
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace tc
