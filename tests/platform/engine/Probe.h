#pragma once
// Test behaviours that record what the engine does to them.
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"

namespace fp::test {

// Appends "<tag>.<Hook>" to a shared journal for every lifecycle call.
class Probe : public MonoBehaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  // Where probes without a journal of their own write (runtime AddComponent wakes a probe
  // before its fields can be set).
  static inline std::vector<std::string>* defaultJournal = nullptr;
  std::string tag;
  int updates = 0;
  int fixedUpdates = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() { Note("Ping"); }
  std::span<const MessageEntry> Messages() const override {
    static constexpr MessageEntry table[] = {Message<&Probe::Ping>("Ping")};
    return table;
  }

 private:
  void Note(const char* what) {
    if (auto* j = journal ? journal : defaultJournal) j->push_back(tag + "." + what);
  }
};

}  // namespace fp::test
