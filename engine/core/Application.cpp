/*
 * Holds process-wide settings in one AppState behind a mutex, and hands links and documents to the
 * desktop. Its getters return copies made under the lock. The quit request lives instead in the
 * current engine's state, so without an engine Quit does nothing and isQuitting is false. OpenURL
 * and OpenDocument check their input first, then call the installed opener or, without one,
 * DesktopOpen.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

#include <sys/stat.h>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

struct AppState {
  std::mutex mutex;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool development = false;
  std::string identifier = "com.wordwheel.game";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::function<bool(const std::string&)> opener;
};

AppState& App() {
  // Built on the first call, by one thread even if several race, so code running during static
  // initialisation can use it.
  static AppState state;
  return state;
}

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  // Only s is lowered, so prefix must be given in lower case; the cast keeps bytes above 0x7F from
  // reaching tolower as negative values.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Only web and mail links, nothing after the scheme that a program could mistake for more.
bool AcceptableUrl(const std::string& url) {
  std::string_view scheme;
  for (std::string_view s : {"http://", "https://", "mailto:"})
    if (StartsWithNoCase(url, s)) scheme = s;
  // A bare "mailto:" is 7 characters, the same as its scheme, and is refused; "mailto:a" passes.
  if (scheme.empty() || url.size() == scheme.size() || url.size() > 8192) return false;
  for (unsigned char ch : url)
    if (ch < 0x20 || ch == 0x7F) return false;
  return true;
}

// The desktop opener, started with an argument vector: the URL never passes through a shell.
bool DesktopOpen(const std::string& url) {
  std::string program = "xdg-open";
  if (url.empty() || url.front() == '-') return false;  // never an option to the opener
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself instead of setting errno, and searches PATH for the program.
  // Success means the opener was started, not that it showed anything.
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warningf("OpenURL: cannot start {}: {}", program, std::strerror(rc));
    return false;
  }
  // Waiting on this thread would block the caller until the opener exits, and not waiting would
  // leave a zombie process, so a detached thread does it.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);  // reap it; the opener's own outcome is not ours to report
  }).detach();
  return true;
}

}  // namespace

RuntimePlatform Application::platform() {
  std::lock_guard lock(App().mutex);
  return App().platform;
}

void Application::SetPlatform(RuntimePlatform p) {
  std::lock_guard lock(App().mutex);
  App().platform = p;
}

bool Application::isDevelopmentBuild() {
  std::lock_guard lock(App().mutex);
  return App().development;
}

void Application::SetDevelopmentBuild(bool on) {
  {
    std::lock_guard lock(App().mutex);
    App().development = on;
  }
  // Called after the lock is released, so the log is not entered with the mutex held.
  Log::SetDevelopment(on);
}

std::string Application::identifier() {
  std::lock_guard lock(App().mutex);
  return App().identifier;
}

void Application::SetIdentifier(std::string id) {
  std::lock_guard lock(App().mutex);
  App().identifier = std::move(id);
}

std::string Application::version() { return "1.0.0"; }

bool Application::isQuitting() {
  Engine* e = Engine::TryCurrent();
  return e && e->state().quitRequested;
}

void Application::Quit() {
  if (Engine* e = Engine::TryCurrent()) e->state().quitRequested = true;
}

bool Application::OpenURL(const std::string& url) {
  if (!AcceptableUrl(url)) {
    std::string shown = url.substr(0, 200);
    for (char& ch : shown)
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';  // one log line, whatever the input
    Log::Warningf("OpenURL: refused \"{}\"", shown);
    return false;
  }
  std::function<bool(const std::string&)> opener;
  {
    std::lock_guard lock(App().mutex);
    // Copied so that it runs outside the lock: an opener that called back into a locking method
    // here would otherwise deadlock on the non-recursive mutex.
    opener = App().opener;
  }
  return opener ? opener(url) : DesktopOpen(url);
}

bool Application::OpenDocument(const std::string& path) {
  struct stat st {};
  bool control = false;
  // A zero byte counts as a control character too; c_str() would end there and stat would test a
  // shorter path.
  for (unsigned char ch : path)
    if (ch < 0x20 || ch == 0x7F) control = true;
  if (path.empty() || path.front() != '/' || control || ::stat(path.c_str(), &st) != 0 ||
      !S_ISREG(st.st_mode)) {
    Log::Warningf("OpenDocument: not a document: \"{}\"",
                  control ? std::string("(unprintable)") : path.substr(0, 200));
    return false;
  }
  std::function<bool(const std::string&)> opener;
  {
    std::lock_guard lock(App().mutex);
    opener = App().opener;
  }
  return opener ? opener(path) : DesktopOpen(path);
}

// The opener receives document paths as well as URLs; an empty function brings back DesktopOpen.
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
  std::lock_guard lock(App().mutex);
  App().opener = std::move(opener);
}

NetworkReachability Application::internetReachability() {
  std::lock_guard lock(App().mutex);
  return App().reachability;
}

void Application::SetInternetReachability(NetworkReachability r) {
  std::lock_guard lock(App().mutex);
  App().reachability = r;
}

int Application::targetFrameRate() { return Time::targetFrameRate(); }

void Application::SetTargetFrameRate(int fps) { Time::SetTargetFrameRate(fps); }

bool Application::runInBackground() { return true; }

}  // namespace engine
