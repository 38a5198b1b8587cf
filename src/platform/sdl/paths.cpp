/*
 * Finds the folder with the game's content and the folder for its own data. Content candidates are
 * listed in order of preference, the environment's value first, and the first that holds a scenes
 * folder wins; with none, the root is empty.
 */
#include "platform/sdl/paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace tc {

namespace fs = std::filesystem;

std::vector<std::string> contentRootCandidates(const std::string& envValue,
                                               const std::string& basePath,
                                               const std::string& sourceContent) {
  std::vector<std::string> out;
  if (!envValue.empty()) out.push_back(envValue);
  if (!basePath.empty()) {
    const fs::path base(basePath);
    out.push_back((base / "content").string());
    // With a base of /opt/game/bin/ this becomes /opt/game/content once firstContentRoot() has
    // normalised it.
    out.push_back((base / ".." / "content").string());
    out.push_back((base / ".." / "share" / "tinychef" / "content").string());
  }
  if (!sourceContent.empty()) out.push_back(sourceContent);
  return out;
}

std::string firstContentRoot(const std::vector<std::string>& candidates) {
  for (const std::string& c : candidates) {
    std::error_code ec;
    if (fs::is_directory(fs::path(c) / "scenes", ec))
      return fs::path(c).lexically_normal().string();
  }
  return "";
}

std::string findContentRoot() {
  const char* env = std::getenv("TINYCHEF_CONTENT");
  std::string base;
  // SDL allocates this string, so it is freed after copying; null leaves out the base's
  // candidates.
  if (char* b = SDL_GetBasePath()) {
    base = b;
    SDL_free(b);
  }
#ifdef TINYCHEF_SOURCE_CONTENT
  const std::string source = TINYCHEF_SOURCE_CONTENT;
#else
  const std::string source;
#endif
  const std::string envValue = env ? env : "";
  std::string root = firstContentRoot(contentRootCandidates(envValue, base, source));
  // The chosen root is normalised, so the variable's value must be too, or ./content would seem
  // unused.
  if (!envValue.empty() && root != fs::path(envValue).lexically_normal().string()) {
    SDL_Log("TINYCHEF_CONTENT=%s has no scenes/ folder; using %s", envValue.c_str(),
            root.empty() ? "nothing" : root.c_str());
  }
  return root;
}

std::string defaultDataDir() {
  std::string dir;
  if (char* p = SDL_GetPrefPath("TinyChef", "tinychef")) {
    dir = p;
    SDL_free(p);
  }
  return dir;
}

}  // namespace tc
