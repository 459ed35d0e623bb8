#include "platform/pdffile.h"

#include "platform/pagepool.h"
#include "platform/pdfsyntax.h"

namespace platform {

using pdfsyntax::appendInt;

PdfFile::PdfFile() = default;
PdfFile::~PdfFile() = default;

bool PdfFile::open(const std::string& target, unsigned workers) {
    workers_ = workers;
    failed_ = !out_.open(target);
    return !failed_;
}

int PdfFile::newObject() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
}

void PdfFile::object(int n, std::string_view body) {
    settle();
    writeObject(n, body);
}

void PdfFile::stream(int n, std::string_view dict, std::string_view data) {
    settle();
    writeStream(n, dict, data);
}

void PdfFile::beginObject(int n) {
    settle();
    startObject(n);
}

void PdfFile::put(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= (1u << 20)) flush();
}

void PdfFile::flush() {
    if (!buffer_.empty() && !out_.write(buffer_)) failed_ = true;
    flushed_ += buffer_.size();
    buffer_.clear();
}

void PdfFile::page(int resources, int contents, int object, std::string& content) {
    // Without workers the pool compresses each page as it is handed over,
    // and it is written at once.
    if (!pool_) pool_ = std::make_unique<PagePool>(workers_);
    // Written in their order once compressed, what is ready as soon as it is.
    if (pool_->full()) writeFront(true);
    PackedPage& next = pool_->back();
    next.content.swap(content);
    next.resources = resources;
    next.contents = contents;
    next.object = object;
    pool_->push();
    while (writeFront(false)) {
    }
}

void PdfFile::close() {
    pool_.reset();
    out_.discard();
    std::vector<uint64_t>().swap(offsets_);
    std::string().swap(buffer_);
}

// Writes every page handed to the workers, so what is written next follows
// them in the file as it follows them in the print.
void PdfFile::settle() {
    while (writeFront(true)) {
    }
}

// Writes the oldest page handed to the workers once compressed; false when
// none is (or, without `wait`, none is ready).
bool PdfFile::writeFront(bool wait) {
    PackedPage* p = pool_ ? pool_->front(wait) : nullptr;
    if (!p) return false;
    writePage(p->resources, p->contents, p->object, p->compressed ? p->packed : p->content, p->compressed);
    pool_->pop();
    return true;
}

void PdfFile::startObject(int n) {
    offsets_[static_cast<size_t>(n)] = position();
    appendInt(buffer_, static_cast<uint64_t>(n));
    buffer_ += " 0 obj\n";
}

void PdfFile::writeObject(int n, std::string_view body) {
    startObject(n);
    buffer_ += body;
    put("\nendobj\n");
}

void PdfFile::writeStream(int n, std::string_view dict, std::string_view data) {
    startObject(n);
    buffer_ += "<</Length ";
    appendInt(buffer_, data.size());
    buffer_ += dict;
    buffer_ += ">>\nstream\n";
    put(data);
    put("\nendstream\nendobj\n");
}

void PdfFile::writePage(int resources, int contents, int object, std::string_view data, bool packed) {
    writeStream(contents, packed ? "/Filter/FlateDecode" : "", data);
    // Written tight: a long print has many thousand of these.
    static_assert(kPageWidth == 596 && kPageHeight == 842);
    pageDict_ = "<</Type/Page/Parent 2 0 R/MediaBox[0 0 596 842]/Resources ";
    appendInt(pageDict_, static_cast<uint64_t>(resources));
    pageDict_ += " 0 R/Contents ";
    appendInt(pageDict_, static_cast<uint64_t>(contents));
    pageDict_ += " 0 R>>";
    writeObject(object, pageDict_);
}

}  // namespace platform
