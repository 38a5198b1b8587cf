/*
 * Records each declared name on its owning script during construction, so the needs of a class can
 * be read from declaredNames() without running it.
 */
#include "platform/core/script_names.h"

#include <stdexcept>

#include "platform/core/script.h"

namespace tc {

// The recorded name is a view into name_, not the parameter, which has been moved from. It is
// valid only while this Obj lives.
Obj::Obj(Script* owner, std::string name, Found found) : name_(std::move(name)) {
  owner->declare({DeclaredName::Kind::Object, name_, found});
}

Obj Obj::of(const GameObject& held) {
  return Obj(held.name);
}

ObjList::ObjList(Script* owner, std::initializer_list<const char*> names, Found found) {
  for (const char* n : names) items_.emplace_back(owner, n, found);
}

const Obj& ObjList::operator[](size_t index) const {
  if (index >= items_.size())
    throw std::out_of_range("the list has no object " + std::to_string(index));
  return items_[index];
}

const Obj* ObjList::named(std::string_view name) const {
  for (const Obj& o : items_)
    if (o.name() == name) return &o;
  return nullptr;
}

Group::Group(Script* owner, std::string id, Found found) : id_(std::move(id)) {
  owner->declare({DeclaredName::Kind::Group, id_, found});
}

}  // namespace tc
