// A window manager on a private display, as a desktop has one: openbox (scripts/setup installs it)
// with its stock settings, so a road can check what a managed window does (who gets the keyboard,
// where a box stands). Ready when fStart returns true; stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace qor_e2e {

class WINDOW_MANAGER {
 public:
  WINDOW_MANAGER() = default;
  ~WINDOW_MANAGER() { fStop(); }
  WINDOW_MANAGER(const WINDOW_MANAGER&) = delete;
  WINDOW_MANAGER& operator=(const WINDOW_MANAGER&) = delete;

  // Starts openbox on display (":N") with home as its HOME and waits until it manages the screen
  // (the root window names its check window). False (with the reason in fError) otherwise.
  bool fStart(const std::string& display, const std::string& home,
              std::chrono::seconds limit = std::chrono::seconds(30));
  void fStop();
  const std::string& fError() const { return _error; }

 private:
  pid_t _pid = -1;
  std::string _error;
};

}  // namespace qor_e2e
