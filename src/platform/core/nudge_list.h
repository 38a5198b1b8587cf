#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace tc {

// One thing a child may touch next: the object (or the one that holds a scene's own hint
// marker, for a scene that moves its marker from item to item), where it is dragged (empty
// for a tap), the script it carries while its step is still to do, and an object whose
// showing tells that its time has come (empty: no such condition).
struct NudgeCandidate {
  std::string target;
  std::string holderOf;
  std::string to;
  std::string script;
  std::string when;
};

// What a scene's content says about its idle hints: the candidates in order (the first that
// can be touched now wins), and the scene's own hint markers, kept out of sight while the
// nudge shows so that one hint points at a time.
struct NudgeList {
  std::vector<NudgeCandidate> next;
  std::vector<std::string> hints;
};

struct NudgeListError {
  std::string field, message;
};

// Reads a scene's "nudge" field; `exists` says whether the scene has an object of a name.
// Throws NudgeListError naming the field.
NudgeList parseNudgeList(const nlohmann::json& j,
                         const std::function<bool(const std::string&)>& exists);

}  // namespace tc
