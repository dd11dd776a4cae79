#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace engine {

// A library opened by name while the game runs, for the functions a run
// needs only sometimes; it stays loaded until the process ends (what was
// made with it may outlive any owner).
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* name) : handle_(SDL_LoadObject(name)) {
    if (!handle_) error_ = SDL_GetError();
  }
  // False (and why in error()) when the library or the function is missing.
  template <typename F>
  bool Find(F& function, const char* symbol) {
    if (!handle_) return false;
    function = reinterpret_cast<F>(SDL_LoadFunction(handle_, symbol));
    if (!function) error_ = SDL_GetError();
    return function != nullptr;
  }
  const std::string& error() const { return error_; }

 private:
  void* handle_;
  std::string error_;
};

// A table of functions, filled once by fill (which gives an empty text when
// it could, why not otherwise) whichever thread asks first; null, and why in
// error, when it could not be.
template <typename Table, typename Fill>
const Table* LoadOnce(std::string& error, Fill fill) {
  static Table table;
  static const std::string problem = fill(table);
  if (!problem.empty()) {
    error = problem;
    return nullptr;
  }
  return &table;
}

}  // namespace engine
