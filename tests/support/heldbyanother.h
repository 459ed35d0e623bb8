#pragma once
// The lock another instance holds on the temporary file of an output it is
// writing, on an opening of its own, for the object's life.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

class HeldByAnother {
public:
    explicit HeldByAnother(const std::filesystem::path& p) : fd_(::open(p.c_str(), O_RDWR | O_CLOEXEC)) {
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        EXPECT_EQ(::fcntl(fd_, F_OFD_SETLK, &whole), 0) << p;
    }
    ~HeldByAnother() { ::close(fd_); }
    HeldByAnother(const HeldByAnother&) = delete;
    HeldByAnother& operator=(const HeldByAnother&) = delete;

private:
    int fd_;
};
