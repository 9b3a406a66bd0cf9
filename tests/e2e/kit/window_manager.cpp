/*
 * Starts openbox in its own process group and keeps its pid until fStop. fStart spawns it, then
 * polls through a separate X connection until the root window's _NET_SUPPORTING_WM_CHECK holds
 * exactly one window. It gives up at limit or when the child exits, then stops the child and
 * leaves the reason in _error.
 */
#include "tests/e2e/kit/window_manager.h"

#include "tests/e2e/kit/spawn.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qor_e2e {

namespace {

// True once the root window of display names a window manager's check window.
bool isManaged(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Reads one XA_WINDOW item; an absent property gives no data or zero items, and that counts as
  // not managed.
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &data) == Success &&
                     data != nullptr && items == 1;
  // The buffer Xlib returned is freed whatever it held.
  if (data != nullptr) XFree(data);
  return named;
}

}  // namespace

bool WINDOW_MANAGER::fStart(const std::string& display, const std::string& home, std::chrono::seconds limit) {
  // Any earlier openbox is stopped first, so calling fStart twice leaves one running.
  fStop();
  _error.clear();
  SPAWN_OPTIONS options;
  options.newProcessGroup = true;
  _pid = fSpawn({"openbox", "--sm-disable"}, fEnvironment({{"DISPLAY", display}, {"HOME", home}}), options);
  if (_pid < 0) {
    _error = "openbox could not be started (scripts/setup installs it)";
    return false;
  }
  Display* probe = XOpenDisplay(display.c_str());
  if (probe == nullptr) {
    _error = "no display " + display;
    fStop();
    return false;
  }
  const auto end = std::chrono::steady_clock::now() + limit;
  bool managed = false;
  while (!(managed = isManaged(probe)) && std::chrono::steady_clock::now() < end) {
    // Each check waits up to 20 ms on the child, which also paces the loop; a child that exits
    // ends the wait at once.
    if (fWaitChild(_pid, std::chrono::milliseconds(20))) {
      _pid = -1;  // gone (another window manager holds the screen, say), and reaped
      break;
    }
  }
  XCloseDisplay(probe);
  if (!managed) {
    _error = "openbox did not take the screen (scripts/setup installs it)";
    fStop();
  }
  return managed;
}

void WINDOW_MANAGER::fStop() {
  if (_pid > 0) fStopChild(_pid, std::chrono::seconds(5));
  // _pid is -1 after each stop, so the destructor's later fStop does nothing.
  _pid = -1;
}

}  // namespace qor_e2e
