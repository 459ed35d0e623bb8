#pragma once
// Where the records of a telematic file go: a file being replaced, a text in
// memory (tests), or nowhere but a count (the benchmark).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/replacingfile.h"

namespace telematic {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Appends bytes; false once a write has failed.
    virtual bool write(std::string_view bytes) = 0;
    // Overwrites bytes already written, from `offset` on; false when it fails.
    virtual bool patch(long long offset, std::string_view bytes) = 0;
};

class StringSink final : public ByteSink {
public:
    bool write(std::string_view bytes) override {
        text.append(bytes);
        return true;
    }
    bool patch(long long offset, std::string_view bytes) override {
        if (offset < 0 || static_cast<size_t>(offset) + bytes.size() > text.size()) return false;
        text.replace(static_cast<size_t>(offset), bytes.size(), bytes);
        return true;
    }
    std::string text;
};

class CountingSink final : public ByteSink {
public:
    bool write(std::string_view bytes) override {
        count += static_cast<long long>(bytes.size());
        return true;
    }
    bool patch(long long offset, std::string_view bytes) override {
        return offset >= 0 && offset + static_cast<long long>(bytes.size()) <= count;
    }
    long long count = 0;
};

// The temporary file of an output that replaces its target on commit.
class FileSink final : public ByteSink {
public:
    explicit FileSink(platform::ReplacingFile& file) : file_(file) {}
    bool write(std::string_view bytes) override { return file_.write(bytes); }
    bool patch(long long offset, std::string_view bytes) override {
        return offset >= 0 && file_.rewrite(static_cast<std::uint64_t>(offset), bytes);
    }

private:
    platform::ReplacingFile& file_;
};

}  // namespace telematic
