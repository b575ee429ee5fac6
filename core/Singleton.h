#pragma once
// Base of a plain (non-component) object that the game keeps one of for the whole process:
//   class InoutADManager : public Singleton<InoutADManager> { ... };
//   Singleton<InoutADManager>::Instance().Init();
// The first Instance() makes it with T's parameterless constructor. Main thread only; no lock.
#include <memory>

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!_instance) _instance = std::make_unique<T>();
    return *_instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 private:
  static inline std::unique_ptr<T> _instance;
};
