#pragma once
// AsyncOperation: work that completes over frames (scene loads and unloads, web requests).
// Routines can co_await one (see Routine.h).
#include <memory>
#include <string>

namespace fp {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  // Failed operations are done at once; error() tells why.
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  // Scene loads wait at progress 0.9 while this is false.
  bool allowSceneActivation = true;

  void SetProgress(float p) { progress_ = p; }
  void Complete() { progress_ = 1.0f; done_ = true; }
  void Fail(std::string why) { error_ = std::move(why); failed_ = true; done_ = true; }

 private:
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0.0f;
  std::string error_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace fp
