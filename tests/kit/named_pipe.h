// A named pipe where a file is expected, for tests of code that must never open one, not even for
// an instant without waiting. A watch on its folder sees every open of it, however short. While it
// lives, a thread lets go of whoever waits in open() to read it: it opens the write end through a
// second name in another folder, whose opens the watch does not see, closes it so the reader meets
// the end of the data, and sleeps on the watch until every reader has closed. fOpens() counts the
// rest. A writer waiting for a reader is not let go (nothing here opens a saved file's place to
// write it); ctest's time limit ends such a run.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace qor_test {

class NamedPipe {
 public:
  explicit NamedPipe(std::string at) : path(std::move(at)), made(::mkfifo(path.c_str(), 0600) == 0) {
    const std::filesystem::path where(path);
    _name = where.filename().string();
    _folder = where.parent_path().string();
    _watch = fWatch(IN_OPEN);
    std::string other = (std::filesystem::temp_directory_path() / "qor_pipe_XXXXXX").string();
    if (::mkdtemp(other.data()) != nullptr) {
      _otherFolder = other;
      if (::link(path.c_str(), (other + "/pipe").c_str()) == 0) _alias = other + "/pipe";
    }
    // Without a second name the kit's own opens would be seen: count only the readers let go.
    if (_alias.empty()) _alias = path;
    _wake = ::eventfd(0, EFD_CLOEXEC);
    _release = std::thread([this] { fLetReadersGo(); });
  }
  ~NamedPipe() {
    _stop = true;
    // Wakes the thread wherever it waits: in open() (a reader now holds the pipe) or on the watch.
    const int reader = ::open(_alias.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (_wake >= 0) ::eventfd_write(_wake, 1);
    _release.join();
    if (reader >= 0) ::close(reader);
    if (_wake >= 0) ::close(_wake);
    if (_watch >= 0) ::close(_watch);
    ::unlink(path.c_str());
    if (!_otherFolder.empty()) std::filesystem::remove_all(_otherFolder);
  }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  // How often anything but this kit opened the pipe so far (at least once when it did at all).
  int fOpens() {
    if (_watch < 0 || _alias == path) return _readersLetGo;
    int closes = 0;
    fReadEvents(_watch, _opens, closes);
    return _opens;
  }
  const std::string path;
  const bool made;

 private:
  int fWatch(std::uint32_t events) const {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch >= 0) ::inotify_add_watch(watch, _folder.c_str(), events);
    return watch;
  }

  // Adds the opens and closes of the pipe's name that the watch has queued.
  void fReadEvents(int watch, int& opens, int& closes) const {
    alignas(inotify_event) char events[4096];
    for (ssize_t size; (size = ::read(watch, events, sizeof(events))) > 0;) {
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0 && _name == event->name) {
          if ((event->mask & IN_OPEN) != 0) ++opens;
          if ((event->mask & IN_CLOSE) != 0) ++closes;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  void fLetReadersGo() {
    const int watch = fWatch(IN_OPEN | IN_CLOSE);
    int opens = 0;
    int closes = 0;
    while (!_stop) {
      // Returns once someone holds the read end or waits in open() for it.
      const int end = ::open(_alias.c_str(), O_WRONLY | O_CLOEXEC);
      if (end >= 0) ::close(end);
      if (_stop) break;
      ++_readersLetGo;
      // A reader still holding its end would return the next open at once: wait for its close.
      fReadEvents(watch, opens, closes);
      while (watch >= 0 && opens > closes && !_stop) {
        pollfd wait[] = {{watch, POLLIN, 0}, {_wake, POLLIN, 0}};
        ::poll(wait, 2, -1);
        fReadEvents(watch, opens, closes);
      }
    }
    if (watch >= 0) ::close(watch);
  }

  std::string _name;
  std::string _folder;
  std::string _alias;
  std::string _otherFolder;
  int _watch = -1;
  int _wake = -1;
  int _opens = 0;
  std::atomic<int> _readersLetGo{0};
  std::atomic<bool> _stop{false};
  std::thread _release;
};

}  // namespace qor_test
