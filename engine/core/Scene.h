#pragma once
// Scenes by build index, loaded at once or asynchronously with activation held back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class Scene {
 public:
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  std::vector<Object*> GetRootGameObjects() const;

 private:
  friend class SceneManager;
  friend class Object;
  friend class Engine;
  friend struct Lifecycle;
  friend struct Scheduler;
  int buildIndex_;
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  float progress() const { return progress_; }  // stops at 0.9 while activation is held
  bool isDone() const { return done_; }

 private:
  friend class SceneManager;
  friend class Engine;
  friend struct Lifecycle;
  friend struct Scheduler;
  int buildIndex_ = -1;
  float progress_ = 0;
  bool done_ = false;
  bool immediate_ = false;  // LoadScene during a frame: no progress steps, activates at the frame's end
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  // The builder makes the scene's objects; their Awake/OnEnable run after it returns.
  static void Register(int buildIndex, std::string name, Builder builder);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // The asynchronous load of a scene that is under way (not done yet), or null: a second loader
  // can join it instead of loading the scene twice.
  static std::shared_ptr<AsyncOperation> PendingLoad(int buildIndex);
  static Scene& GetActiveScene();
  // The kept objects' scene (objects marked DontDestroyOnLoad).
  static Scene& DontDestroyScene();
  // Fires after the new scene's Awake/OnEnable and before its Start.
  static int AddSceneLoaded(std::function<void(Scene&)> listener);
  static void RemoveSceneLoaded(int id);
};

}  // namespace engine
