/*
 * Runs one test session around a private X server, in a fixed order. fStartDisplay starts the
 * server and makes a scratch HOME with a Documents folder. fStartWindowManager can then bring
 * openbox up on that display. fLaunch or fStartGame start the game with a fixed environment and
 * open a window connection and an input driver on the same display. Each launch first ends the
 * previous run and counts runs to name its log file. _game, _window and _input are the state the
 * waiting and screenshot methods read; with no run, those methods give false, nothing or an empty
 * picture.
 */
#include "tests/e2e/kit/e2e_session.h"

#include "tests/e2e/kit/spawn.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>

#include <filesystem>
#include <thread>

namespace qor_e2e {

namespace fs = std::filesystem;

// _name is initialised before _artefacts because it is declared first, so the path can use it:
// root "out" and name "title" give out/title.
E2E_SESSION::E2E_SESSION(std::string name, std::string artefactsRoot)
    : _name(std::move(name)), _artefacts((fs::path(artefactsRoot) / _name).string()) {
  // A new session starts with an empty artefacts folder, so old screenshots never pass for new.
  std::error_code error;
  // The error_code overloads report failure instead of throwing, so a missing or unremovable
  // folder cannot throw from the constructor.
  fs::remove_all(_artefacts, error);
  fs::create_directories(_artefacts, error);
}

E2E_SESSION::~E2E_SESSION() {
  // The run goes first, while the display it draws on still exists; then the window manager, and
  // then the server.
  fEndRun();
  fStopChild(_windowManager, std::chrono::seconds(5));
  _server.fStop();
  // _home stays empty until fStartDisplay has made it, so nothing is removed then.
  if (!_home.empty()) {
    std::error_code error;
    fs::remove_all(_home, error);
  }
}

void E2E_SESSION::fEndRun() {
  // Input, then window, then game: the reverse of the order fLaunch creates them in, since _input
  // holds a reference to *_window.
  _input.reset();
  _window.reset();
  _game.reset();  // kills a program still running
}

bool E2E_SESSION::fStartDisplay() {
  if (!_server.fStart()) {
    _error = _server.fError();
    return false;
  }
  // mkdtemp fills in the trailing XXXXXX in place, which is why pattern's own buffer is passed; on
  // success pattern holds the created folder's path.
  std::string pattern = (fs::temp_directory_path() / "qor_e2e_home_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    _error = "no scratch HOME";
    return false;
  }
  _home = pattern;
  std::error_code error;
  fs::create_directories(fDocuments(), error);
  return !error;
}

bool E2E_SESSION::fStartWindowManager() {
  Display* display = XOpenDisplay(fDisplayName().c_str());
  if (display == nullptr) {
    _error = "no display for the window manager";
    return false;
  }
  // A window manager that starts makes windows and sets properties on the root window, and
  // announces the screen's selection there; the owner is read again after each batch of those
  // events, and first after listening starts, so no change is missed.
  const Atom selection = XInternAtom(display, "WM_S0", False);
  XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask);
  // XSync makes the server take the event mask before openbox is spawned, so its first changes
  // already wake the loop below.
  XSync(display, False);
  // A failed spawn is seen here only as no owner of the selection by the deadline.
  _windowManager = fSpawn({"openbox", "--sm-disable"}, fEnvironment({{"DISPLAY", fDisplayName()}, {"HOME", _home}}));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool managed = false;
  while (!(managed = XGetSelectionOwner(display, selection) != None) && std::chrono::steady_clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    // poll runs only when nothing is queued; its timeout is the time left plus 1 ms, never below
    // 1, so with 0 ms left it waits 1 ms rather than blocking as a negative timeout would.
    if (XPending(display) == 0) poll(&connection, 1, static_cast<int>(std::max<long long>(left.count(), 0) + 1));
    // Events are drained only to empty the queue; their contents are not read, because the loop
    // condition asks for the owner again.
    for (XEvent event; XPending(display) > 0;) XNextEvent(display, &event);
  }
  // The probe connection closes either way; openbox keeps running under _windowManager.
  XCloseDisplay(display);
  if (!managed) _error = "openbox did not manage the screen (scripts/setup installs it)";
  return managed;
}

void E2E_SESSION::fStopDisplay() {
  // Window and input close before the server stops; _game is kept, so the program goes on running
  // under a display that has gone.
  _input.reset();
  _window.reset();
  _server.fStop();
}

bool E2E_SESSION::fStartGame(const std::string& program, const std::map<std::string, std::string>& extra,
                             std::chrono::milliseconds limit) {
  if (!fLaunch(program, extra)) return false;
  // Waits up to limit for a window owned by the game's pid; the run log goes into _error so a
  // failed start can be traced.
  if (!_window->fFindByPid(_game->fPid(), limit)) {
    _error = "no window of the game within the limit; log:\n" + _game->fLog();
    return false;
  }
  return true;
}

bool E2E_SESSION::fLaunch(const std::string& program, const std::map<std::string, std::string>& extra) {
  // Any earlier run ends first, so at most one game runs and its old connections are dropped.
  fEndRun();
  if (_home.empty()) {
    _error = "fStartDisplay first";
    return false;
  }
  // The real program as a desktop user starts it, on our display: software GL (Mesa), SDL on X11,
  // no audio device (SDL's dummy, OpenAL Soft's null output), the scratch HOME, and the documents
  // folder left to the engine ($HOME/Documents, which exists). Error dialogs become log lines
  // (unless extra sets QOR_NONINTERACTIVE to 0), and the game logs its screen states.
  std::map<std::string, std::string> set{
      {"DISPLAY", _server.fDisplay()},   {"HOME", _home},
      {"LIBGL_ALWAYS_SOFTWARE", "1"},    {"SDL_VIDEODRIVER", "x11"},
      {"SDL_AUDIODRIVER", "dummy"},      {"ALSOFT_DRIVERS", "null"},
      {"QOR_NONINTERACTIVE", "1"},      {"QOR_LOG_SCREEN_STATES", "1"},
  };
  // extra is applied after the defaults, so a key in both takes extra's value, e.g.
  // QOR_NONINTERACTIVE set to 0.
  for (const auto& [key, value] : extra) set[key] = value;
  const std::vector<std::string> environment =
      fEnvironment(set, {"XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "XAUTHORITY", "WAYLAND_DISPLAY"});

  // Runs are numbered from 1 per session, so the second launch writes <artefacts>/run2.log and
  // earlier logs stay.
  _runs += 1;
  const std::string log = _artefacts + "/run" + std::to_string(_runs) + ".log";
  _game = std::make_unique<GAME_PROCESS>();
  // Without fRunFrom the program starts in its own directory, e.g. /opt/game for /opt/game/qor.
  const std::string folder = _folder.empty() ? fs::path(program).parent_path().string() : _folder;
  if (!_game->fStart(program, folder, environment, log)) {
    _error = "cannot start " + program;
    return false;
  }
  _window = std::make_unique<X_WINDOW>();
  if (!_window->fConnect(_server.fDisplay())) {
    _error = "cannot connect to " + _server.fDisplay();
    return false;
  }
  // X_INPUT takes the window object by reference, so _window must outlive _input.
  _input = std::make_unique<X_INPUT>(_server.fDisplay(), *_window);
  return true;
}

std::optional<int> E2E_SESSION::fWaitExit(std::chrono::milliseconds limit) {
  if (_game == nullptr) return std::nullopt;
  const std::optional<int> status = _game->fWaitExit(limit);
  // A run that outlives limit is killed, so neither the next launch nor the destructor meets a
  // stray program.
  if (!status) _game->fKill();
  return status;
}

bool E2E_SESSION::fShot(const std::string& step) {
  if (_window == nullptr) return false;
  // step becomes the file name: step "title" saves <artefacts>/title.png.
  return X_WINDOW::fSavePng(_window->fGrab(), _artefacts + "/" + step + ".png");
}

PICTURE E2E_SESSION::fWaitStill(int tolerance, std::chrono::milliseconds limit, std::chrono::milliseconds gap) {
  if (_window == nullptr) return PICTURE();
  const auto end = std::chrono::steady_clock::now() + limit;
  // The first grab is the reference, so the earliest return comes one gap after the call.
  PICTURE last = _window->fGrab();
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(gap);
    PICTURE now = _window->fGrab();
    // An empty grab or a size change counts as not still, so the loop goes on until limit.
    if (!now.fEmpty() && now.width == last.width && now.height == last.height &&
        now.fChangedPixels(last, 0, 0, now.width, now.height, 0) <= tolerance) {
      return now;
    }
    // The newer grab becomes the reference, so stillness is judged between consecutive grabs, not
    // against the first.
    last = std::move(now);
  }
  return PICTURE();
}

bool E2E_SESSION::fWaitForRest(std::size_t mark, const std::string& state, std::chrono::milliseconds limit) {
  if (_game == nullptr) return false;
  // Only lines logged after mark count, so a rest state logged before the action cannot end the
  // wait.
  return _game->fWaitForLineAfter(
      mark,
      [&state](const std::string& line) {
        // A line matches when it starts with "screen state: ", contains state anywhere and ends in
        // moving=0: "screen state: screen=6 help=1 moving=0" matches state "screen=6 help=1", one
        // ending moving=1 does not.
        const std::string rest = "moving=0";
        return line.rfind("screen state: ", 0) == 0 && line.find(state) != std::string::npos &&
               line.size() >= rest.size() && line.compare(line.size() - rest.size(), rest.size(), rest) == 0;
      },
      limit);
}

PICTURE E2E_SESSION::fWaitForPicture(const std::function<bool(const PICTURE&)>& test,
                                     std::chrono::milliseconds limit) {
  if (_window == nullptr) return PICTURE();
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    PICTURE now = _window->fGrab();
    // The grab is tested before the deadline check, so even a zero limit gets one test.
    if (!now.fEmpty() && test(now)) return now;
    if (std::chrono::steady_clock::now() >= end) return PICTURE();
    // Grabs are 50 ms apart, and the deadline is checked only after a test, so the wait can run
    // past limit by about one grab.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace qor_e2e
