#pragma once
// The objects and animation groups a script finds, each declared once as a member of the
// script. The member is what the script's operations take, and it records its name on the
// script as the script is built, so the content checker reads what a class needs off an
// instance that has never run:
//
//   class Cuttin_Scene4 : public CookingController {
//     const Obj hand_{this, "hand"};
//     const Group hint_{this, "1"};
//     void hand() { scaleTo(hand_, {2, 2, 0}, 0); playGroup(hint_); }
//   };
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/fields.h"

namespace tc {

class GameObject;
class Script;

// Where a script finds a name: in every scene that carries it, or only in some of them (a
// shared script whose steps depend on the scene, or a name it looks for without it being
// a fault). The checker proves the first against each scene, the second against all of
// them together. NotProved is for the steps of an operation no shipped scene wires: named
// once like the rest, but no scene is asked to hold them.
enum class Found { EveryScene, SomeScenes, NotProved };

// One name as a script's members recorded it.
struct DeclaredName {
  enum class Kind { Object, Group };
  Kind kind;
  std::string_view name;
  Found found;
};

// An object the script finds by name.
class Obj {
 public:
  Obj(Script* owner, std::string name, Found found = Found::EveryScene);
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
  // Names the code does not write: a field the content sets (the loader proves it names an
  // object), or an object the script already holds. Neither is recorded.
  [[nodiscard]] static Obj of(const ObjRef& ref) { return Obj(ref.name); }
  [[nodiscard]] static Obj of(const GameObject& held);
  // A name the code holds but does not write: a text field or list the content sets, a row
  // of the scene table, the name of an object the script walks past.
  [[nodiscard]] static Obj named(std::string_view name) { return Obj(std::string(name)); }
  template <size_t N>
  static Obj named(const char (&literal)[N]) = delete;  // a name in code is a member
  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  explicit Obj(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

// Objects the script picks among at run time ("i1", "i2", ... by number), declared as one
// list it indexes.
class ObjList {
 public:
  ObjList(Script* owner, std::initializer_list<const char*> names, Found found = Found::EveryScene);
  ObjList(const ObjList&) = delete;
  ObjList& operator=(const ObjList&) = delete;
  // The entry at `index`; past the end is a fault of the code and throws std::out_of_range.
  [[nodiscard]] const Obj& operator[](size_t index) const;
  // The entry of that name, or null when the list does not declare it.
  [[nodiscard]] const Obj* named(std::string_view name) const;
  [[nodiscard]] size_t size() const { return items_.size(); }
  [[nodiscard]] auto begin() const { return items_.begin(); }
  [[nodiscard]] auto end() const { return items_.end(); }

 private:
  std::deque<Obj> items_;  // a deque: entries never move, so the recorded names stay put
};

// An animation group the script plays or pauses.
class Group {
 public:
  Group(Script* owner, std::string id, Found found = Found::EveryScene);
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;
  // An id the code holds but does not write (like Obj::named).
  [[nodiscard]] static Group named(std::string_view id) { return Group(std::string(id)); }
  template <size_t N>
  static Group named(const char (&literal)[N]) = delete;  // an id in code is a member
  [[nodiscard]] const std::string& id() const { return id_; }

 private:
  explicit Group(std::string id) : id_(std::move(id)) {}
  std::string id_;
};

}  // namespace tc
