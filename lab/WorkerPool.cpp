/*
 * Runs numbered jobs in forked workers that draw their numbers from one atomic counter in shared
 * memory. Each worker sends "index, tab, result, newline" through a pipe of its own; the parent
 * polls the pipes, puts the lines together and stores results by index. Afterwards it reaps the
 * workers, releases the counter and reports the jobs that gave nothing.
 */
#include "lab/WorkerPool.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

namespace lab {

namespace {

// A write may take part of the data or be interrupted by a signal, so it goes on from where the
// last one stopped.
bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string pending;  // bytes read that do not end a line yet
};

std::string HowItEnded(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("was killed by signal ") + strsignal(WTERMSIG(status));
  return "ended";
}

}  // namespace

int WorkerPool::DefaultWorkers() {
  // The library returns 0 when it cannot tell the number of cores.
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

bool WorkerPool::Run(std::size_t count, int workers, const Job& job, std::vector<std::string>& results,
                     const Progress& progress, std::string& error) {
  results.assign(count, std::string());
  if (count == 0) return true;
  if (workers < 1) workers = 1;
  if (static_cast<std::size_t>(workers) > count) workers = static_cast<int>(count);

  // The next job number, shared by all workers.
  void* shared = mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    error = std::string("cannot share the job counter: ") + std::strerror(errno);
    return false;
  }
  // It must sit in the shared mapping: an ordinary variable would be copied by fork, and every
  // worker would then run all the jobs.
  auto* next = new (shared) std::atomic<std::size_t>(0);

  std::vector<Worker> pool;
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (pipe(fds) != 0) {
      error = std::string("cannot make a pipe: ") + std::strerror(errno);
      // Workers already started still take all the jobs and are reaped below, but the error set
      // here makes Run return false.
      break;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      error = std::string("cannot start a worker: ") + std::strerror(errno);
      close(fds[0]);
      close(fds[1]);
      break;
    }
    if (pid == 0) {
      close(fds[0]);
      for (const Worker& other : pool) close(other.fd);
      while (true) {
        // Taking a number is final: if the worker dies in the job, no other worker picks it up.
        // Each worker ends on a number past the last, so 3 workers on 10 jobs leave the counter at
        // 13.
        const std::size_t index = next->fetch_add(1);
        if (index >= count) break;
        std::string line = job(index);
        // A newline ends a record, so the result may hold none. Tabs may stay, as the parent
        // splits at the first one.
        for (char& c : line) {
          if (c == '\n') c = ' ';
        }
        if (!WriteAll(fds[1], std::to_string(index) + '\t' + line + '\n')) _exit(3);
      }
      close(fds[1]);
      _exit(0);
    }
    // While the parent held this write end, read would never report the end of the pipe. Closing
    // it before the next fork also keeps it out of later workers.
    close(fds[1]);
    pool.push_back(Worker{pid, fds[0], {}});
  }

  std::size_t done = 0;
  std::vector<bool> have(count, false);
  std::vector<pollfd> polls;
  while (true) {
    polls.clear();
    for (const Worker& w : pool) {
      if (w.fd >= 0) polls.push_back(pollfd{w.fd, POLLIN, 0});
    }
    if (polls.empty()) break;
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (Worker& w : pool) {
      if (w.fd < 0) continue;
      pollfd* p = nullptr;
      for (pollfd& q : polls) {
        if (q.fd == w.fd) p = &q;
      }
      if (!p || !(p->revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t n = read(w.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(w.fd);
        w.fd = -1;
        continue;
      }
      // A read can stop inside a line: "7, tab, ab" waits in pending until "c, newline" arrives,
      // and then job 7 gets "abc".
      w.pending.append(buffer, static_cast<std::size_t>(n));
      std::size_t start = 0, end;
      while ((end = w.pending.find('\n', start)) != std::string::npos) {
        const std::string line = w.pending.substr(start, end - start);
        start = end + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::size_t index = std::stoul(line.substr(0, tab));
        if (index < count && !have[index]) {
          have[index] = true;
          results[index] = line.substr(tab + 1);
          ++done;
          if (progress) progress(done, count);
        }
      }
      w.pending.erase(0, start);
    }
  }

  std::string deaths;
  for (const Worker& w : pool) {
    int status = 0;
    if (waitpid(w.pid, &status, 0) == w.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      deaths += (deaths.empty() ? "" : "; ") + std::string("a worker ") + HowItEnded(status);
    }
  }
  next->~atomic();
  munmap(shared, sizeof(std::atomic<std::size_t>));

  // A worker that ended badly after all results came in does not fail the run; deaths goes into
  // the error below only.
  if (done == count && error.empty()) return true;
  std::string lost;
  int shown = 0;
  for (std::size_t i = 0; i < count && shown < 10; ++i) {
    if (!have[i]) {
      lost += (lost.empty() ? "" : ", ") + std::to_string(i);
      ++shown;
    }
  }
  error += (error.empty() ? "" : "; ") + std::to_string(count - done) + " of " + std::to_string(count) +
           " jobs gave no result (job " + lost + (count - done > 10 ? ", ..." : "") + ")" +
           (deaths.empty() ? "" : ": " + deaths);
  return false;
}

}  // namespace lab
