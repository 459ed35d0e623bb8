#pragma once
// Where the records of a telematic file go: a file being replaced, a text in
// memory (tests), or nowhere but a count (the benchmark).
#include <string>
#include <string_view>

#include "platform/replacingfile.h"

namespace telematic {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Appends bytes; false once a write has failed.
    virtual bool write(std::string_view bytes) = 0;
};

class StringSink final : public ByteSink {
public:
    bool write(std::string_view bytes) override {
        text.append(bytes);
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
    long long count = 0;
};

// The temporary file of an output that replaces its target on commit.
class FileSink final : public ByteSink {
public:
    explicit FileSink(platform::ReplacingFile& file) : file_(file) {}
    bool write(std::string_view bytes) override { return file_.write(bytes); }

private:
    platform::ReplacingFile& file_;
};

}  // namespace telematic
