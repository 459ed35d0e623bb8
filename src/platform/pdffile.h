#pragma once
// The PDF writer's file as it is written: objects go out as soon as each is
// complete, bytes gather in a large buffer, each object's offset is kept for
// the cross-reference table. The finished pages go through it too, to the
// workers that compress them (where there are any) and to the file in their
// order.
//
// What makes the file the same bytes for every number of threads is held
// here, in one place: no other object is written while pages are in the
// workers' hands. Every object is written through one function that first
// writes those pages, so whatever object a caller writes (a template's, a
// resource dictionary, the page tree) follows the pages before it in the
// file as it follows them in the print.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/deflater.h"
#include "platform/replacingfile.h"

namespace platform {

class PagePool;

class PdfFile {
public:
    // Every page is A4 portrait, in points.
    static constexpr double kPageWidth = 596;
    static constexpr double kPageHeight = 842;

    PdfFile();
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // Starts the file for the Windows path `target`; `workers` threads
    // compress its pages beside the caller's (none: the caller does). False
    // when it cannot be made (the document is then failed from the start).
    bool open(const std::string& target, unsigned workers);

    // A number for a new object, written later; the first is 4 (1 to 3 are
    // the writer's own).
    int newObject();
    // An object `n` whose body is `body`.
    void object(int n, std::string_view body);
    // A stream object: `dict` holds the dictionary's entries but its length.
    void stream(int n, std::string_view dict, std::string_view data);
    // An object whose body follows through put(), in pieces.
    void beginObject(int n);
    // Bytes of the file as they stand.
    void put(std::string_view bytes);

    // A finished page: its content (taken, `content` is left with a buffer
    // to draw the next one in), written as stream `contents`, compressed
    // where it can be, and its page object `object` over the resources
    // `resources`, a child of the page tree, object 2. Compressed on the
    // workers' threads where there are any.
    void page(int resources, int contents, int object, std::string& content);

    // The compressor of the caller's thread.
    Deflater& deflater() { return deflater_; }

    // Where the next byte goes.
    uint64_t position() const { return flushed_ + buffer_.size(); }
    // By object number; 0 for an object given a number and not written.
    const std::vector<uint64_t>& offsets() const { return offsets_; }
    // Hands the bytes gathered to the file.
    void flush();
    // A write failed: the document cannot complete.
    bool failed() const { return failed_; }
    ReplacingFile& out() { return out_; }

    // Drops the pages in hand, the file not completed and what the
    // document held.
    void close();

private:
    void settle();
    bool writeFront(bool wait);
    void startObject(int n);
    void writeObject(int n, std::string_view body);
    void writeStream(int n, std::string_view dict, std::string_view data);
    void writePage(int resources, int contents, int object, std::string_view data, bool packed);

    ReplacingFile out_;
    bool failed_ = false;
    std::string buffer_;                         // bytes not yet handed to the file
    uint64_t flushed_ = 0;                       // bytes handed to the file
    std::vector<uint64_t> offsets_{0, 0, 0, 0};  // by object number
    Deflater deflater_;
    std::string pageDict_;
    unsigned workers_ = 0;
    std::unique_ptr<PagePool> pool_;  // once a page is finished
};

}  // namespace platform
