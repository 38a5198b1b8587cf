/*
 * Turns loosely typed JSON into typed values and throws a SceneLoadError through fail() when a
 * value does not fit. The free readers return a fallback for a missing key, while JsonLoadBinder
 * leaves the script's own value in place. A binder is handed to a script's fields(), which passes
 * its members to field(). JsonLoadBinder matches them by name and needs finish() afterwards to
 * catch unknown names. RecordBinder and ReplayBinder work as a pair and match by position alone:
 * the first fills a list that the second reads back in the same order.
 */
#pragma once
// Reading scene files: typed fields with errors that name the object and the field, and the
// binders that fill a script's fields from content or copy them to a fresh copy.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/json_util.h"
#include "platform/core/object.h"
#include "platform/core/scene_load_error.h"

namespace tc::scenefile {

using nlohmann::json;

// Never returns, so the value-returning readers below can end in it without a return statement.
[[noreturn]] inline void fail(const std::string& obj, const std::string& field,
                              const std::string& msg) {
  failLoad(obj, field, msg);
}

// Refuses a misspelt key instead of letting it fall back silently to a default. With where
// "camera" and a stray key "zoom" the error names "camera.zoom"; with an empty where it names just
// "zoom".
inline void onlyKeys(const json& j, const std::string& obj, const std::string& where,
                     std::initializer_list<const char*> keys) {
  if (!j.is_object()) fail(obj, where, "expected an object");
  for (auto& [k, v] : j.items()) {
    bool ok = false;
    for (const char* n : keys) ok = ok || k == n;
    if (!ok) fail(obj, where.empty() ? k : where + "." + k, "unknown field");
  }
}

// Objects nest no deeper than this; the content has a handful of levels.
constexpr int kMaxObjectDepth = 24;

// Only a missing key gives the fallback. A key that is present with an explicit null or another
// wrong type is an error. On a value that is not an object, contains() is false, so the fallback
// comes back there too.
template <class T>
T get(const json& j, const char* key, T fallback, const std::string& obj,
      const std::string& where) {
  if (!j.contains(key)) return fallback;
  const std::string field = where.empty() ? key : where + "." + key;
  // Numbers are range-checked where they enter: past that they would overflow a cast.
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
    try {
      if constexpr (std::is_same_v<T, float>)
        return toFloat(j.at(key));
      else
        return toInt(j.at(key));
    } catch (const std::exception& e) {
      fail(obj, field, e.what());
    }
  } else {
    try {
      return j.at(key).get<T>();
    } catch (const std::exception&) {
      fail(obj, field, "wrong type");
    }
  }
}

// A single number where a vector may stand, range-checked.
inline float number(const json& v, const std::string& obj, const std::string& field) {
  try {
    return toFloat(v);
  } catch (const std::exception& e) {
    fail(obj, field, e.what());
  }
}

inline Vec3 vec(const json& j, const char* key, Vec3 fallback, const std::string& obj,
                const std::string& where) {
  if (!j.contains(key)) return fallback;
  try {
    return toVec3(j.at(key));
  } catch (const std::exception& e) {
    fail(obj, where.empty() ? key : where + "." + key, e.what());
  }
}

// Reads script fields from content; unknown names are errors.
class JsonLoadBinder : public FieldBinder {
 public:
  // Keeps a reference to the JSON, not a copy, so that value must outlive the binder.
  JsonLoadBinder(const json& j, std::string obj, std::string cls)
      : j_(j), obj_(std::move(obj)), cls_(std::move(cls)) {}
  void field(const char* n, float& v) override { num(n, v); }
  void field(const char* n, int& v) override {
    if (!take(n)) return;
    // Tested before the conversion so that a fraction is refused, not rounded; 2.0 is refused as
    // well, because JSON parsing stores it as a float.
    if (!j_.at(n).is_number_integer()) bad(n, "expected a whole number");
    v = checked(n, toInt);
  }
  void field(const char* n, bool& v) override {
    if (!take(n)) return;
    if (!j_.at(n).is_boolean()) bad(n, "expected true or false");
    v = j_.at(n).get<bool>();
  }
  void field(const char* n, std::string& v) override {
    if (!take(n)) return;
    if (!j_.at(n).is_string()) bad(n, "expected a string");
    v = j_.at(n).get<std::string>();
  }
  void field(const char* n, Vec3& v) override {
    if (!take(n)) return;
    try {
      v = toVec3(j_.at(n));
    } catch (const std::exception& e) {
      bad(n, e.what());
    }
  }
  // Fills in only the name, since the object may not be built yet. The address of the ref is kept
  // in refs, so the script must stay where it is in memory until the loader has bound it.
  void field(const char* n, ObjRef& v) override {
    if (!take(n)) return;
    if (!j_.at(n).is_string()) bad(n, "expected an object name");
    v.name = j_.at(n).get<std::string>();
    refs.push_back({&v, n});
  }
  void field(const char* n, std::vector<std::string>& v) override {
    if (!take(n)) return;
    const json& list = j_.at(n);
    if (!list.is_array()) bad(n, "expected a list of strings");
    v.clear();
    for (const auto& item : list) {
      if (!item.is_string()) bad(n, "expected a list of strings");
      v.push_back(item.get<std::string>());
    }
  }
  // Call after the script's fields() has run: a key that no field() call asked for by then is
  // reported as unknown.
  void finish() {
    for (auto& [k, v] : j_.items()) {
      if (!seen_.count(k)) fail(obj_, "scripts." + cls_ + "." + k, "unknown field");
    }
  }
  std::vector<std::pair<ObjRef*, std::string>> refs;

 private:
  // False means the content does not mention the field, and the caller then leaves the script's
  // default untouched. A found name is marked as seen for finish().
  bool take(const char* n) {
    if (!j_.contains(n)) return false;
    seen_.insert(n);
    return true;
  }
  void num(const char* n, float& v) {
    if (!take(n)) return;
    v = checked(n, toFloat);
  }
  template <class Read>
  auto checked(const char* n, Read read) -> decltype(read(json())) {
    try {
      return read(j_.at(n));
    } catch (const std::exception& e) {
      bad(n, e.what());
    }
  }
  [[noreturn]] void bad(const char* n, const std::string& msg) {
    fail(obj_, "scripts." + cls_ + "." + n, msg);
  }
  const json& j_;
  std::string obj_, cls_;
  std::set<std::string> seen_;
};

using FieldValue =
    std::variant<float, int, bool, std::string, Vec3, ObjRef, std::vector<std::string>>;

// Takes a snapshot of a script's fields in the order they are visited; the names are dropped.
class RecordBinder : public FieldBinder {
 public:
  void field(const char*, float& v) override { values.emplace_back(v); }
  void field(const char*, int& v) override { values.emplace_back(v); }
  void field(const char*, bool& v) override { values.emplace_back(v); }
  void field(const char*, std::string& v) override { values.emplace_back(v); }
  void field(const char*, Vec3& v) override { values.emplace_back(v); }
  void field(const char*, ObjRef& v) override { values.emplace_back(v); }
  void field(const char*, std::vector<std::string>& v) override { values.emplace_back(v); }
  std::vector<FieldValue> values;
};

// Position i_ moves on by one per field, so fields() must visit the same fields in the same order
// and number as when recorded. A different type at a position makes std::get throw. The recorded
// list is held by reference and must outlive the binder.
class ReplayBinder : public FieldBinder {
 public:
  explicit ReplayBinder(const std::vector<FieldValue>& v) : v_(v) {}
  void field(const char*, float& v) override { v = std::get<float>(v_[i_++]); }
  void field(const char*, int& v) override { v = std::get<int>(v_[i_++]); }
  void field(const char*, bool& v) override { v = std::get<bool>(v_[i_++]); }
  void field(const char*, std::string& v) override { v = std::get<std::string>(v_[i_++]); }
  void field(const char*, Vec3& v) override { v = std::get<Vec3>(v_[i_++]); }
  void field(const char*, ObjRef& v) override { v = std::get<ObjRef>(v_[i_++]); }
  void field(const char*, std::vector<std::string>& v) override {
    v = std::get<std::vector<std::string>>(v_[i_++]);
  }

 private:
  const std::vector<FieldValue>& v_;
  size_t i_ = 0;
};

}  // namespace tc::scenefile
