/*
 * Turns the build's account setting into three links and keeps them as fields for other scripts to
 * read. The account number is bound in fields(), start() then runs account_links(), and
 * accountLinks() cuts the setting first at semicolons into accounts, then at bars into links.
 */
#include "frame/dialogs/links_fun.h"

#include <vector>

#include "platform/core/script_host.h"

namespace tc {

namespace {

// Empty pieces are kept so that positions hold: "a||c" gives "a", "" and "c", and an empty text
// gives one empty piece.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t from = 0;
  while (true) {
    size_t at = s.find(sep, from);
    out.push_back(
        s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return out;
}

}  // namespace

std::optional<AccountLinks> accountLinks(SelectAccount account, std::string_view setting) {
  const int index = static_cast<int>(account);
  // The number comes from content by a plain cast, so negative and too large values are turned
  // away here too.
  if (index < 0 || index > 4) return std::nullopt;
  AccountLinks links{TINYCHEF_MORE_URL, TINYCHEF_PRIVACY_URL, TINYCHEF_SOCIAL_URL};
  const auto entries = split(setting, ';');
  if (static_cast<size_t>(index) < entries.size()) {
    const auto parts = split(entries[static_cast<size_t>(index)], '|');
    if (parts.size() > 0 && !parts[0].empty()) links.more = parts[0];
    if (parts.size() > 1 && !parts[1].empty()) links.privacy = parts[1];
    if (parts.size() > 2 && !parts[2].empty()) links.facebook = parts[2];
  }
  return links;
}

void Links_Fun::fields(FieldBinder& b) {
  b.field("more", more);
  b.field("privacy", privacy);
  b.field("facebook", facebook);
  b.field("currentAccount", accountValue);
  currentAccount = static_cast<SelectAccount>(accountValue);
}

// For an account without links the three fields keep whatever content bound to them.
void Links_Fun::account_links() {
  if (auto links = accountLinks(currentAccount, TINYCHEF_ACCOUNT_LINKS)) {
    more = links->more;
    privacy = links->privacy;
    facebook = links->facebook;
  }
}

Links_Fun* Links_Fun::inScene(const ScriptHost& host) {
  return singleScript<Links_Fun>(host);
}

void Links_Fun::registerClass(ScriptRegistry& r) {
  r.add<Links_Fun>("Links_Fun").op("account_links", &Links_Fun::account_links);
}

}  // namespace tc
