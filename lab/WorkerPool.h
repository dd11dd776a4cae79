#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace lab {

// Runs jobs 0 .. count-1 in worker processes (fork), each worker taking the
// next job number as it becomes free, and gives every job's one-line result
// back in job order. A job is a pure function of its number, so the results
// do not depend on how many workers ran or which one ran what. Workers are
// separate processes because the game keeps one scene per process.
class WorkerPool {
 public:
  using Job = std::function<std::string(std::size_t index)>;
  // Called in the parent as results come in (any order): done so far, of count.
  using Progress = std::function<void(std::size_t done, std::size_t count)>;

  // False when a worker died before giving all its results; error says which
  // jobs were lost and how the worker ended.
  static bool Run(std::size_t count, int workers, const Job& job, std::vector<std::string>& results,
                  const Progress& progress, std::string& error);
  // The cores this machine offers.
  static int DefaultWorkers();
};

}  // namespace lab
