#pragma once
// Starts a program from an argument vector (argv[0] looked up on PATH) without a shell, so no
// argument can turn into a command, and without waiting for it: a background thread reaps it.
#include <string>
#include <vector>

namespace engine {

// False (and nothing started) when argv is empty or the program cannot be started.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace engine
