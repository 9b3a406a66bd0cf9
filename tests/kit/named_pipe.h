// A named pipe where a file is expected, for tests of code that must never open one, not even for
// an instant without waiting. A watch on its folder sees every open of it, however short. While it
// lives, a thread lets go of whoever is held in open() on it by opening the other end through a
// second name in another folder, whose opens the watch does not see; fOpens() counts the rest.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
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
    _watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (_watch >= 0) ::inotify_add_watch(_watch, where.parent_path().c_str(), IN_OPEN);
    std::string other = (std::filesystem::temp_directory_path() / "qor_pipe_XXXXXX").string();
    if (::mkdtemp(other.data()) != nullptr) {
      _otherFolder = other;
      if (::link(path.c_str(), (other + "/pipe").c_str()) == 0) _alias = other + "/pipe";
    }
    // Without a second name the kit's own opens would be seen: count only the readers let go.
    if (_alias.empty()) _alias = path;
    _release = std::thread([this] {
      for (; !_stop; std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
        // A write end opens only while someone holds the read end, or waits in open() for it.
        for (const int mode : {O_WRONLY, O_RDONLY}) {
          const int end = ::open(_alias.c_str(), mode | O_NONBLOCK | O_CLOEXEC);
          if (end >= 0 && ::close(end) == 0 && mode == O_WRONLY) ++_readersLetGo;
        }
      }
    });
  }
  ~NamedPipe() {
    _stop = true;
    _release.join();
    if (_watch >= 0) ::close(_watch);
    ::unlink(path.c_str());
    if (!_otherFolder.empty()) std::filesystem::remove_all(_otherFolder);
  }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  // How often anything but this kit opened the pipe so far (at least once when it did at all).
  int fOpens() {
    if (_watch < 0 || _alias == path) return _readersLetGo;
    alignas(inotify_event) char events[4096];
    for (ssize_t size; (size = ::read(_watch, events, sizeof(events))) > 0;) {
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0 && _name == event->name) ++_opens;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return _opens;
  }

  const std::string path;
  const bool made;

 private:
  std::string _name;
  std::string _alias;
  std::string _otherFolder;
  int _watch = -1;
  int _opens = 0;
  std::atomic<int> _readersLetGo{0};
  std::atomic<bool> _stop{false};
  std::thread _release;
};

}  // namespace qor_test
