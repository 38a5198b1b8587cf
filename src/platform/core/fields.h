#pragma once
#include <string>
#include <vector>

#include "platform/core/vec.h"

namespace tc {

class GameObject;

// A reference to a scene object that content sets by name; bound when the scene loads.
struct ObjRef {
  std::string name;
  GameObject* obj = nullptr;
  explicit operator bool() const { return obj != nullptr; }
  GameObject* operator->() const { return obj; }
};

// Scripts list their content-set fields through this, so loading, checking and copying
// all read one declaration.
class FieldBinder {
 public:
  virtual ~FieldBinder() = default;
  virtual void field(const char* name, float& v) = 0;
  virtual void field(const char* name, int& v) = 0;
  virtual void field(const char* name, bool& v) = 0;
  virtual void field(const char* name, std::string& v) = 0;
  virtual void field(const char* name, Vec3& v) = 0;
  virtual void field(const char* name, ObjRef& v) = 0;
  // A list of texts, such as picture names; binders that have no use for lists skip them.
  virtual void field(const char* name, std::vector<std::string>& v) { (void)name, (void)v; }
};

}  // namespace tc
