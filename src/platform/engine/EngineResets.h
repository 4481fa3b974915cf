#pragma once
// EngineResets: puts the game's plain statics back to their first values whenever an engine is
// made, so one run (or one test) never starts with what the last one left behind. A static
// reset here keeps its value across scene loads for as long as its engine lives; a static that
// must outlive engines is simply not registered.
//
//   // HandObj.cpp, at namespace scope
//   const bool kIndiBoolReset = EngineResets::Add([] { HandObj::IndiBool = false; });
//
// Hooks are registered while the program starts (static initialisation) and run in that order
// by the Engine constructor, before anything of the new engine runs. Register a hook in the
// source file of the code that changes the static: a static library leaves out an object file
// nothing refers to, and a hook with it.
namespace fp {

class EngineResets {
 public:
  EngineResets() = delete;
  using Hook = void (*)();
  // Returns true, so that a namespace-scope constant can register the hook.
  static bool Add(Hook hook);
  static void RunAll();
};

}  // namespace fp
