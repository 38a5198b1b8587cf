/*
 * Turns a scene's "nudge" JSON into a NudgeList, checking as it reads, so the first mistake ends
 * the parse with the path of the bad field. Object names go through the caller's `exists` check
 * and script names through the script registry, so a list that comes back names only things known
 * at that moment. A missing "next" or "hints" just leaves that list empty.
 */
#include "platform/core/nudge_list.h"

#include <nlohmann/json.hpp>

#include "platform/core/script.h"

namespace tc {

namespace {

// NudgeListError has no std::exception base, so a handler for std::exception does not catch it.
[[noreturn]] void fail(const std::string& field, const std::string& message) {
  throw NudgeListError{field, message};
}

std::string name(const nlohmann::json& j, const std::string& field,
                 const std::function<bool(const std::string&)>& exists) {
  if (!j.is_string()) fail(field, "expected an object name");
  std::string n = j.get<std::string>();
  if (!exists(n)) fail(field, "no object \"" + n + "\" in the scene");
  return n;
}

}  // namespace

NudgeList parseNudgeList(const nlohmann::json& j,
                         const std::function<bool(const std::string&)>& exists) {
  NudgeList out;
  if (!j.is_object()) fail("nudge", "expected an object");
  for (const auto& [k, v] : j.items()) {
    // A misspelt key is an error rather than a silently missing list; "comment" passes and is
    // ignored.
    if (k != "next" && k != "hints" && k != "comment") fail("nudge." + k, "unknown field");
  }
  if (j.contains("next")) {
    const auto& list = j.at("next");
    if (!list.is_array()) fail("nudge.next", "expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = "nudge.next[" + std::to_string(i) + "]";
      const auto& c = list[i];
      if (!c.is_object()) fail(at, "expected an object");
      NudgeCandidate nc;
      for (const auto& [k, v] : c.items()) {
        if (k == "target") {
          nc.target = name(v, at + ".target", exists);
        } else if (k == "holderOf") {
          nc.holderOf = name(v, at + ".holderOf", exists);
        } else if (k == "to") {
          nc.to = name(v, at + ".to", exists);
        } else if (k == "when") {
          nc.when = name(v, at + ".when", exists);
        } else if (k == "script") {
          if (!v.is_string()) fail(at + ".script", "expected a script class name");
          nc.script = v.get<std::string>();
          if (!scriptRegistry().get(nc.script))
            fail(at + ".script", "no script class \"" + nc.script + "\"");
        } else if (k != "comment") {
          fail(at + "." + k, "unknown field");
        }
      }
      // Exactly one of the two must be set: the comparison is true both when neither is given and
      // when both are, and either case is refused under the target's path, such as
      // nudge.next[0].target.
      if (nc.target.empty() == nc.holderOf.empty())
        fail(at + ".target", "every candidate names its object, or holderOf a marker");
      out.next.push_back(std::move(nc));
    }
  }
  if (j.contains("hints")) {
    const auto& list = j.at("hints");
    if (!list.is_array()) fail("nudge.hints", "expected a list");
    for (size_t i = 0; i < list.size(); ++i)
      out.hints.push_back(name(list[i], "nudge.hints[" + std::to_string(i) + "]", exists));
  }
  return out;
}

}  // namespace tc
