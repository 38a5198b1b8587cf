// What the content library says about broken effect presets, sound tables and sprites:
// each problem names the file, the entry and the field, and takes only that entry out.
#include "platform/core/content_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tc {
namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  // The folder's name depends only on the process id, and the constructor empties it, so one
  // Folder must be gone before the next is made. The loops below see to that by declaring it
  // inside the body.
  Folder() {
    dir_ = fs::temp_directory_path() / ("tc_library_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    for (const char* sub : {"sprites", "sounds", "effects"}) fs::create_directories(dir_ / sub);
  }
  ~Folder() { fs::remove_all(dir_); }
  // Binary mode keeps line endings and zero bytes as given, which the PNG case relies on.
  void write(const std::string& rel, const std::string& bytes) {
    std::ofstream(dir_ / rel, std::ios::binary) << bytes;
  }
  [[nodiscard]] std::string path() const { return dir_.string(); }

 private:
  fs::path dir_;
};

std::string problems(const ContentLibrary& lib) {
  std::string all;
  for (const auto& p : lib.problems()) all += p + "\n";
  return all;
}

TEST(ContentLibrary, ABrokenPresetNamesItsFieldAndTooManyParticlesAreRefused) {
  struct Case {
    const char* json;
    // Part of the message expected. A burst of 2e9 is called out of range, while 900 is an
    // ordinary number over the limit and is quoted back. A file that is not an object at all has
    // no field to name.
    const char* says;
  } cases[] = {
      {R"({"burst": 2e9})", "field \"burst\": out of range"},
      {R"({"burst": 900})", "field \"burst\": 900"},
      {R"({"rate": 1e9})", "field \"rate\": out of range"},
      {R"({"rate": 5000, "loop": true})", "field \"rate\": 5000"},
      {R"({"lifetime": [0.5, 1e5]})", "field \"lifetime\""},
      {R"({"speed": [1, [2]]})", "field \"speed\": expected a number"},
      {R"({"size": "big"})", "field \"size\": expected a number or [lo, hi]"},
      {R"({"colors": ["#zzzzzz"]})", "field \"colors\": bad hex colour"},
      {R"({"loop": 1})", "field \"loop\": expected true or false"},
      {R"({"image": 3})", "field \"image\": expected a picture name"},
      {R"([1, 2])", "expected an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Folder f;
    f.write("effects/good.json", R"({"burst": 40})");
    f.write("effects/bad.json", c.json);
    ContentLibrary lib(f.path());
    // Exactly one problem shows that the good preset beside it drew no complaint, and it must hold
    // before problems()[0] is read.
    ASSERT_EQ(lib.problems().size(), 1u) << problems(lib);
    EXPECT_NE(lib.problems()[0].find("effects/bad.json: "), std::string::npos) << problems(lib);
    EXPECT_NE(lib.problems()[0].find(c.says), std::string::npos) << problems(lib);
    EXPECT_EQ(lib.preset("bad"), nullptr);
    EXPECT_NE(lib.preset("good"), nullptr);
  }
}

TEST(ContentLibrary, ABadSoundEntryIsRefusedAloneNamingIt) {
  Folder f;
  f.write("sounds/sounds.json", R"({"ding": 0.5, "bad": [1], "worse": -2, "tick": 0.1})");
  ContentLibrary lib(f.path());
  EXPECT_EQ(lib.clipLength("ding"), 0.5);
  EXPECT_EQ(lib.clipLength("tick"), 0.1);
  EXPECT_FALSE(lib.clipLength("bad"));
  const std::string all = problems(lib);
  EXPECT_NE(all.find("sounds.json: clip \"bad\": length:"), std::string::npos) << all;
  EXPECT_NE(all.find("clip \"worse\""), std::string::npos) << all;
  // Two complaints for four entries: a list and a negative length are refused, and neither good
  // clip is mentioned.
  EXPECT_EQ(lib.problems().size(), 2u) << all;
}

TEST(ContentLibrary, SpritesThatCannotBeDrawnAreReported) {
  // The comment contains a tag that is never closed. A check that counted tags inside comments
  // would refuse this drawing.
  const std::string good =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><!-- a <note> -->)"
      R"(<g><rect width="10" height="10" fill="#f00"/></g></svg>)";
  struct Case {
    const char* what;
    // A string with an explicit length, because the PNG bytes contain zeros that would end a C
    // string: 8 of signature, 4 of chunk length, 4 of type, then 4 each for width and height make
    // 24. For the drawings, dropping 6 characters removes just the closing tag, and 90 ends inside
    // the rect tag, well after the size.
    std::string file, bytes;
    const char* says;  // nullptr: draws
  } cases[] = {
      {"a good drawing", "a.svg", good, nullptr},
      {"cut short", "a.svg", good.substr(0, good.size() - 6), "ends before </svg>"},
      {"cut inside a tag", "a.svg", good.substr(0, 90), "cannot be drawn"},
      {"tags crossed", "a.svg", R"(<svg width="1" height="1"><g><path d="M0 0"></g></path></svg>)",
       "</g> closes <path>"},
      {"no size", "a.svg", R"(<svg><rect/></svg>)", "no usable width and height"},
      {"zero size", "a.svg", R"(<svg width="0" height="0"></svg>)", "no usable width and height"},
      {"a 0x0 png", "a.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\0\0\0\0\0", 24),
       "no usable width and height"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f;
    f.write("sprites/" + c.file, c.bytes);
    ContentLibrary lib(f.path());
    if (!c.says) {
      EXPECT_TRUE(lib.problems().empty()) << problems(lib);
      EXPECT_TRUE(lib.imageSize("a"));
      continue;
    }
    ASSERT_EQ(lib.problems().size(), 1u) << problems(lib);
    EXPECT_NE(lib.problems()[0].find(c.says), std::string::npos) << problems(lib);
    // The picture is asked for without its extension. A refused one has no size, even where, as in
    // the cut drawings, its width and height could be read.
    EXPECT_FALSE(lib.imageSize("a"));
  }
}

}  // namespace
}  // namespace tc
