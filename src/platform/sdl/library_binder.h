#pragma once
// A library opened at run time and its functions looked up by name. The first thing
// missing is kept as the reason, so that the caller can say why it goes without. The
// library stays open for the life of the process.
#include <SDL.h>

#include <string>

namespace tc {

class LibraryBinder {
 public:
  explicit LibraryBinder(const char* file) : file_(file), library_(SDL_LoadObject(file)) {
    if (!library_) why_ = std::string("cannot open ") + file + ": " + SDL_GetError();
  }

  // Points `f` at the function called `name`; false, with the reason kept, when missing.
  template <class F>
  bool bind(const char* name, F& f) {
    f = library_ ? reinterpret_cast<F>(SDL_LoadFunction(library_, name)) : nullptr;
    if (!f && why_.empty()) why_ = std::string("no ") + name + " in " + file_;
    return f != nullptr;
  }

  [[nodiscard]] const std::string& why() const { return why_; }

 private:
  const char* file_;
  void* library_;
  std::string why_;
};

}  // namespace tc
