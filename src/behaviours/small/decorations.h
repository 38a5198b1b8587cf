#pragma once
// Decorative motion that content places on objects: hops, a slow spin, a rocking button
// and a pulsing button. Each starts by itself.
#include "platform/core/script.h"

namespace tc {

// Hops `obj` to the local point (x, y) and, pass after pass, back again.
class jump : public Script {
 public:
  // Registers the class (each of these has no operations: content only places it).
  static void registerClass(ScriptRegistry& r);
  void fields(FieldBinder& b) override;
  // Runs the first time the script is enabled, which may be long after the scene starts.
  void start() override;

  float x = 0, y = 0;
  float jumpPower = 1;
  float duration = 1;
  float delay = 0;
  ObjRef obj;
  int numofjumps = 1;
  int Loop = 1;  // passes, alternating direction; -1 for ever
};

// Turns steadily for as long as the scene lives.
class Rotation : public Script {
 public:
  static void registerClass(ScriptRegistry& r);
  void start() override;
};

// Rocks gently from side to side.
class ButtonEffect : public Script {
 public:
  static void registerClass(ScriptRegistry& r);
  void start() override;
};

// Pulses a little larger than it stands.
class ScaleBtnEffect : public Script {
 public:
  static void registerClass(ScriptRegistry& r);
  void start() override;
};

}  // namespace tc
