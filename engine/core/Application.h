#pragma once
// Facts about the running program and its platform, and the few things it can ask of it.
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, WindowsPlayer, OSXPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform p);
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool on);  // also switches the development log lines
  static std::string identifier();           // the package name
  static void SetIdentifier(std::string id);
  static std::string version();
  static bool isQuitting();
  static void Quit();  // the frame runner stops after the current frame
  // Opens http, https and mailto links with the desktop opener, given as an argument list (never
  // through a shell). Returns false for any other scheme or when the opener cannot start.
  static bool OpenURL(const std::string& url);
  // Opens a local document (an absolute path to a regular file) read-only in the desktop's default
  // viewer, with the path as the opener's one argument. Returns false for anything else.
  static bool OpenDocument(const std::string& path);
  // Tests: replaces the opener (receives the URL or the document path that would be opened).
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability r);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool runInBackground();
};

enum class DeviceType { Unknown, Handheld, Console, Desktop };

class SystemInfo {
 public:
  static std::string deviceModel();  // default "Desktop"
  static DeviceType deviceType();
  static std::string operatingSystem();  // e.g. "Linux 6.1 Debian 12" or "Android OS 8.0.0 / API-26 (...)"
  static std::string region();           // e.g. "US"
  static std::string deviceUniqueIdentifier();
  static void SetDeviceModel(std::string v);
  static void SetDeviceType(DeviceType v);
  static void SetOperatingSystem(std::string v);
  static void SetRegion(std::string v);
  static void Reset();  // back to what the machine says
};

}  // namespace engine
