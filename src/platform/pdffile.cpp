#include "platform/pdffile.h"

#include <random>
#include <stdexcept>

#include "platform/pagepool.h"
#include "platform/pdfsyntax.h"

namespace platform {

using pdfsyntax::appendInt;
using pdfsyntax::appendPadded;

PdfFile::PdfFile() = default;
PdfFile::~PdfFile() = default;

bool PdfFile::open(const std::string& target, unsigned workers, const PageCompressorMaker& make) {
    // From nothing: the offsets and positions of another document would put
    // this one's objects out of place, or outside the table. The count of
    // objects begun in chunks goes on, so a handle of that one stays refused.
    close();
    offsets_.assign(4, 0);
    flushed_ = 0;
    workers_ = workers;
    make_ = make;
    failed_ = !out_.open(target);
    // The version is set again at the end when a later one is asked for.
    put("%PDF-1.3\n%\xbf\xf7\xa2\xfe\n");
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

PdfFile::Object PdfFile::beginObject(int n) {
    settle();
    startObject(n);
    inChunks_ = ++chunksBegun_;
    return Object(*this, inChunks_);
}

PdfFile::Object::~Object() {
    // Where even the end cannot be written (no memory), the file is not
    // whole: it fails rather than the unwinding.
    try {
        end();
    } catch (...) {
        file_.failed_ = true;
    }
}

void PdfFile::Object::put(std::string_view bytes) {
    if (file_.inChunks_ != serial_) throw std::logic_error("a chunk put after its object's end");
    file_.put(bytes);
}

void PdfFile::Object::end() {
    if (file_.inChunks_ == serial_) file_.endChunks();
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
    if (!pool_) pool_ = std::make_unique<PagePool>(workers_, make_);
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

bool PdfFile::finish(int root, std::string_view version) {
    settle();
    endChunks();
    const uint64_t xref = position();
    std::string table = "xref\n0 ";
    appendInt(table, offsets_.size());
    table += "\n0000000000 65535 f \n";
    for (size_t n = 1; n < offsets_.size(); ++n) {
        appendPadded(table, offsets_[n], 10);
        table += offsets_[n] ? " 00000 n \n" : " 65535 f \n";
        if (table.size() > (1u << 16)) {
            put(table);
            table.clear();
        }
    }
    // Both halves of the identifier alike, as for a file never updated.
    std::random_device rd;
    std::string id;
    for (int i = 0; i < 4; ++i) appendPadded(id, rd(), 8, 16);
    table += "trailer\n<</Size ";
    appendInt(table, offsets_.size());
    table += "/Root ";
    appendInt(table, static_cast<uint64_t>(root));
    table += " 0 R/ID[<" + id + "><" + id + ">]>>\nstartxref\n";
    appendInt(table, xref);
    table += "\n%%EOF\n";
    put(table);
    flush();
    if (failed_) return false;
    if (version != "1.3" && version.size() == 3 && !out_.rewrite(5, version)) return false;
    return out_.commit();
}

void PdfFile::close() {
    pool_.reset();
    inChunks_ = 0;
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

// Ends the object begun in chunks, if any.
void PdfFile::endChunks() {
    if (!inChunks_) return;
    put("\nendobj\n");
    inChunks_ = 0;
}

void PdfFile::startObject(int n) {
    endChunks();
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
