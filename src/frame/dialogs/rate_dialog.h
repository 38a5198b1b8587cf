#pragma once
#include "platform/core/script.h"

namespace tc {

class ScriptHost;

// The rate prompt the eating scenes ask for. It shows on every second request, counted
// across launches in the stored "ratecount".
class RateUSDailouge : public Script {
 public:
  void fields(FieldBinder& b) override {
    b.field("CallOut", CallOut);
    b.field("aSrc", aSrc);
  }
  void created() override;

  void ShowCallOut();
  void CloseCallOut();
  void RateUs();
  // Registers the class with its operations.
  static void registerClass(ScriptRegistry& r);

  // The scene's one prompt, or null.
  static RateUSDailouge* inScene(const ScriptHost& host);

  ObjRef CallOut;
  ObjRef aSrc;  // the object whose sound plays as the prompt shows
};

}  // namespace tc
