// The program's windows while one of its message boxes waits for the player. SDL's connection is
// still read, so the window manager's pings are answered and the windows do not pass for hung;
// the input aimed at them meanwhile is dropped, as a modal box's owner takes none; a close request
// met during a question is dropped (the player's answer decides), one met during a plain box
// stays queued for after it. A window uncovered shows its last picture again, and a window that
// takes the keyboard focus is told to the box, which takes it back.
#include "host/src/host_internal.h"

#include <SDL2/SDL_syswm.h>

#include <poll.h>
#include <unistd.h>

namespace {

// SDL's events are read only on the thread that runs the program's windows: the main one.
SDL_Window* servedWindow() {
  HWND main = host_detail::fMainWindow();
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || main == nullptr || gettid() != getpid()) return nullptr;
  return main->sdl;
}

// Who shows the program's window's last picture again.
void (*g_showAgain)(void*) = nullptr;
void* g_showAgainDevice = nullptr;

// One serving's question and what it met among the events it keeps.
struct SERVING {
  bool question = false;
  bool exposed = false;
  bool focused = false;
};

int keep(void* data, SDL_Event* event) {
  SERVING& serving = *static_cast<SERVING*>(data);
  switch (event->type) {
    case SDL_QUIT: return serving.question ? 0 : 1;
    case SDL_WINDOWEVENT:
      switch (event->window.event) {
        case SDL_WINDOWEVENT_CLOSE: return serving.question ? 0 : 1;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: serving.exposed = true; return 1;
        case SDL_WINDOWEVENT_FOCUS_GAINED: serving.focused = true; return 1;
        default: return 1;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return 0;
    default: return 1;
  }
}

}  // namespace

namespace host_detail {

int fProgramConnection() {
  SDL_Window* window = servedWindow();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

BOX_WAKE fWaitForBoxOrProgram(int boxConnection, int programConnection, int limitMs) {
  pollfd waits[2] = {{boxConnection, POLLIN, 0}, {programConnection, POLLIN, 0}};
  // A signal ends the wait too (as nothing to read), so the box looks at the quit flag at once.
  if (poll(waits, programConnection >= 0 ? 2 : 1, limitMs) <= 0) return BOX_WAKE::kTimedOut;
  return waits[0].revents != 0 ? BOX_WAKE::kBox : BOX_WAKE::kProgram;
}

bool fServeProgramWindows(bool question) {
  if (servedWindow() == nullptr) return false;
  SDL_PumpEvents();
  SERVING serving;
  serving.question = question;
  SDL_FilterEvents(&keep, &serving);
  // The events stay queued: once the box is answered the pump sees them too, and the next frame
  // is drawn whole.
  if (serving.exposed && g_showAgain != nullptr) g_showAgain(g_showAgainDevice);
  return serving.focused;
}

void fSetShowAgain(void (*show)(void* device), void* device) {
  g_showAgain = show;
  g_showAgainDevice = show != nullptr ? device : nullptr;
}

void fDropShowAgain(void* device) {
  if (g_showAgainDevice == device) fSetShowAgain(nullptr, nullptr);
}

}  // namespace host_detail
