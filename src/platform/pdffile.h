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
// file as it follows them in the print. Every byte of the file goes out
// through it, and every object begun is ended by it.
#include <cstdint>
#include <filesystem>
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

    // Starts the file for the Windows path `target` with the header of a
    // PDF 1.3 file; `workers` threads compress its pages beside the
    // caller's (none: the caller does), each with a compressor `make` gives
    // (empty: the writer's own). A document of its own: whatever the file
    // held before (one finished, closed or still in hand) is dropped. False
    // when it cannot be made (the document is then failed from the start).
    bool open(const std::string& target, unsigned workers, const PageCompressorMaker& make = {});

    // A number for a new object, written later; the first is 4 (1 to 3 are
    // the writer's own).
    int newObject();
    // An object `n` whose body is `body`.
    void object(int n, std::string_view body);
    // A stream object: `dict` holds the dictionary's entries but its length.
    void stream(int n, std::string_view dict, std::string_view data);

    // An object whose body goes out in chunks through it. The file writes
    // its end at end(), as the handle goes (the scope it was begun in ends)
    // or before whatever it writes next (another object, a page, the file's
    // end), whichever comes first; a chunk put after the end is refused (an
    // exception), as it would fall outside the object.
    class Object {
    public:
        ~Object();
        Object(const Object&) = delete;
        Object& operator=(const Object&) = delete;
        void put(std::string_view bytes);
        void end();

    private:
        friend class PdfFile;
        Object(PdfFile& file, uint64_t serial) : file_(file), serial_(serial) {}
        PdfFile& file_;
        uint64_t serial_;
    };
    Object beginObject(int n);

    // A finished page: its content (taken, `content` is left with a buffer
    // to draw the next one in), written as stream `contents`, compressed
    // where it can be (as drawn where it cannot), and its page object
    // `object` over the resources `resources`, a child of the page tree,
    // object 2. Compressed on the workers' threads where there are any.
    void page(int resources, int contents, int object, std::string& content);

    // The compressor of the caller's thread.
    Deflater& deflater() { return deflater_; }

    // By object number; 0 for an object given a number and not written.
    const std::vector<uint64_t>& offsets() const { return offsets_; }

    // Completes the file: the cross-reference table of every object
    // numbered (one never written, as a template whose copy failed half
    // way, stands as free), the trailer with the catalog `root` and a new
    // identifier, the header's version made `version` (as "1.7") where it
    // is another, and the file put in place. False when any step failed;
    // close() then drops what was written.
    bool finish(int root, std::string_view version);
    // The native path of the file once finished.
    const std::filesystem::path& target() const { return out_.target(); }

    // Drops the pages in hand, the file not completed and what the
    // document held.
    void close();

private:
    void put(std::string_view bytes);
    void flush();
    uint64_t position() const { return flushed_ + buffer_.size(); }
    void settle();
    bool writeFront(bool wait);
    void endChunks();
    void startObject(int n);
    void writeObject(int n, std::string_view body);
    void writeStream(int n, std::string_view dict, std::string_view data);
    void writePage(int resources, int contents, int object, std::string_view data, bool packed);

    ReplacingFile out_;
    bool failed_ = false;
    std::string buffer_;                         // bytes not yet handed to the file
    uint64_t flushed_ = 0;                       // bytes handed to the file
    std::vector<uint64_t> offsets_{0, 0, 0, 0};  // by object number
    uint64_t inChunks_ = 0;                      // the object begun in chunks and not yet ended (0: none)
    uint64_t chunksBegun_ = 0;                   // objects begun in chunks
    Deflater deflater_;
    std::string pageDict_;
    unsigned workers_ = 0;
    PageCompressorMaker make_;
    std::unique_ptr<PagePool> pool_;  // once a page is finished
};

}  // namespace platform
