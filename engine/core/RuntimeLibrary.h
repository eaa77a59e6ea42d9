#pragma once
// Libraries opened when a feature first needs them instead of with the program: a run that never
// uses one never maps it, its dependencies or their symbols. A table type lists the functions it
// needs (static void Bind(LibrarySymbols&, Table&)); each table is opened once per library name for
// the process and never closed, as a linked library would be. Safe to call from any thread.
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// Looks functions up in one opened library, keeping the first that is missing.
class LibrarySymbols {
 public:
  explicit LibrarySymbols(void* handle) : handle_(handle) {}
  template <class F>
  void Need(const char* symbol, F& out) {
    if (missing_) return;
    out = reinterpret_cast<F>(Find(symbol));
    if (!out) missing_ = symbol;
  }
  const char* missing() const { return missing_; }

 private:
  void* Find(const char* symbol) const;
  void* handle_;
  const char* missing_ = nullptr;
};

namespace runtime_library {
void* Open(const std::string& name, std::string* why);  // null and the reason when it cannot be
void Close(void* handle);
std::string Refusal(const char* what, const std::string& name, const std::string& why);
}  // namespace runtime_library

template <class Table>
class RuntimeLibrary {
 public:
  // The table bound to library `name`; null and "<what> (<name>) cannot be loaded: <reason>" in
  // *error when the library cannot be opened or lacks a function (nothing is kept then, so a
  // later call tries again).
  static const Table* Load(const char* what, const std::string& name, std::string* error) {
    Opened& opened = Libraries();
    std::lock_guard lock(opened.mutex);
    if (auto it = opened.byName.find(name); it != opened.byName.end()) return it->second.get();
    std::string why;
    void* handle = runtime_library::Open(name, &why);
    if (handle) {
      std::unique_ptr<Table> table(new Table());
      LibrarySymbols symbols(handle);
      Table::Bind(symbols, *table);
      if (!symbols.missing()) {
        table->name_ = name;
        const Table* loaded = table.get();
        opened.byName.emplace(name, std::move(table));
        if (!opened.first) opened.first = loaded;
        return loaded;
      }
      runtime_library::Close(handle);
      why = std::string("it has no ") + symbols.missing();
    }
    if (error) *error = runtime_library::Refusal(what, name, why);
    return nullptr;
  }
  // The table opened first, or null when none has been (nothing is opened here).
  static const Table* Loaded() {
    Opened& opened = Libraries();
    std::lock_guard lock(opened.mutex);
    return opened.first;
  }

 private:
  struct Opened {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Table>> byName;
    const Table* first = nullptr;
  };
  static Opened& Libraries() {
    static Opened opened;
    return opened;
  }
};

}  // namespace engine
