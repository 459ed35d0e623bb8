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

// The file a run writes: its bytes replace the target only once committed.
class OutputFile : public ByteSink {
public:
    // Starts the output for the Windows path `winPath`; false when it cannot
    // be made.
    virtual bool open(std::string_view winPath) = 0;
    // Puts the output in place of the target; false, with the target as it
    // was, when any write or this step failed.
    virtual bool commit() = 0;
    // Drops what was written; the target stays as it was.
    virtual void discard() = 0;
};

// An output written beside its target and renamed onto it on commit.
class FileSink final : public OutputFile {
public:
    bool open(std::string_view winPath) override { return file_.open(winPath); }
    bool write(std::string_view bytes) override { return file_.write(bytes); }
    bool patch(long long offset, std::string_view bytes) override {
        return offset >= 0 && file_.rewrite(static_cast<std::uint64_t>(offset), bytes);
    }
    bool commit() override { return file_.commit(); }
    void discard() override { file_.discard(); }

private:
    platform::ReplacingFile file_;
};

}  // namespace telematic
