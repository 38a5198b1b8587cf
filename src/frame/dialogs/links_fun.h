#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/script.h"

namespace tc {

class ScriptHost;

// The publisher accounts a build can belong to; 0 to 4 have links, 5 and 6 none.
enum class SelectAccount { Account0, Account1, Account2, Account3, Account4, Account5, Account6 };

struct AccountLinks {
  std::string more, privacy, facebook;
};

// The link triple of an account, from the build setting "more|privacy|social;..." (one
// entry per account 0 to 4; an empty or missing part falls back to the game's own link).
// Accounts without links give nothing.
std::optional<AccountLinks> accountLinks(SelectAccount account, std::string_view setting);

// The table of publisher links that other scripts read.
class Links_Fun : public Script {
 public:
  void fields(FieldBinder& b) override;
  void start() override { account_links(); }
  void account_links();
  // Registers the class with its operations.
  static void registerClass(ScriptRegistry& r);

  // The scene's one link table, or null; the pause menu reads its `facebook`.
  static Links_Fun* inScene(const ScriptHost& host);

  std::string more, privacy, facebook;
  SelectAccount currentAccount = SelectAccount::Account0;
  int accountValue = 0;  // as content writes it
};

}  // namespace tc
