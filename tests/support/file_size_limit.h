#pragma once

#include <csignal>
#include <sys/resource.h>

// A limit on the size of any file this process writes, for as long as this object lives: a
// write past it fails with "File too large" part way through, as a full disk can, and does so
// for root too. Nothing may be printed to a file meanwhile.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit small = previous_;
        small.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return set_; }

  private:
    void (*handler_)(int);
    rlimit previous_{};
    bool set_ = false;
};
