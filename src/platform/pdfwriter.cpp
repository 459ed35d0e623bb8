#include "platform/pdfwriter.h"

#include <libdeflate.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/messages.h"
#include "platform/replacingfile.h"
#include "platform/templatecontent.h"
#include "platform/viewer.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr double kPageWidth = 596;
constexpr double kPageHeight = 842;
constexpr double kPointsPerCm = 72.0 / 2.54;

// Object numbers the writer gives itself; the others come in order of use.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kFont = 3;

// A number in content-stream syntax: to three decimals, without trailing
// zeros, "-0" as "0". Always the C form whatever the locale, and never a
// value a reader would refuse (PDF 1.3 readers stop at 32767).
//
// Every text of a print places itself with two of these, so they are made
// from the number's thousandths as an integer. That is the correctly rounded
// value to_chars gives whenever the product lies clearly off a half: its
// error is below 10^-8 here, so only a number within 10^-7 of a half
// thousandth takes to_chars itself. `p` has room for 32 characters; the
// number's end is given back.
char* putNum(char* p, double v) {
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, -32767.0, 32767.0);
    const double scaled = v * 1000.0;
    // Within the clamp the thousandths fit an int.
    const int n = static_cast<int>(scaled + (scaled < 0 ? -0.5 : 0.5));
    if (0.5 - std::abs(scaled - n) > 1e-7) {
        unsigned whole = static_cast<unsigned>(n < 0 ? -n : n);
        unsigned frac = whole % 1000;
        whole /= 1000;
        if (n < 0 && (whole != 0 || frac != 0)) *p++ = '-';
        char digits[5];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        while (count > 0) *p++ = digits[--count];
        if (frac != 0) {
            *p++ = '.';
            *p++ = static_cast<char>('0' + frac / 100);
            if ((frac %= 100) != 0) {
                *p++ = static_cast<char>('0' + frac / 10);
                if ((frac %= 10) != 0) *p++ = static_cast<char>('0' + frac);
            }
        }
        return p;
    }
    auto [end, ec] = std::to_chars(p, p + 32, v, std::chars_format::fixed, 3);
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    if (end - p == 2 && p[0] == '-' && p[1] == '0') {
        p[0] = '0';
        return p + 1;
    }
    return end;
}

void appendNum(std::string& out, double v) {
    char buf[32];
    out.append(buf, putNum(buf, v));
}

std::string num(double v) {
    std::string s;
    appendNum(s, v);
    return s;
}

void appendInt(std::string& out, uint64_t v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

// `v` in `width` digits of `base`, zeros in front.
void appendPadded(std::string& out, uint64_t v, size_t width, int base = 10) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, base);
    const auto n = static_cast<size_t>(end - buf);
    if (n < width) out.append(width - n, '0');
    out.append(buf, n);
}

// A literal string that shows the bytes exactly: the delimiters and the
// backslash escaped, everything outside printable ASCII in octal, so the
// content stream stays plain ASCII and no text can end the string early.
void appendLiteral(std::string& out, const std::string& text) {
    out += '(';
    const char* s = text.data();
    size_t plain = 0;  // the first byte not yet appended
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7f && c != '(' && c != ')' && c != '\\') continue;  // as it stands
        out.append(s + plain, i - plain);
        plain = i + 1;
        if (c < 0x20) {
            out += ' ';  // NUL-filled slots and control bytes: blanks of the same width
        } else if (c < 0x7f) {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            const char oct[4] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                 static_cast<char>('0' + (c & 7))};
            out.append(oct, 4);
        }
    }
    out.append(s + plain, text.size() - plain);
    out += ')';
}

std::function<void(std::string_view)>& pageContentHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

// Compressors reused for every object, so no page pays for setting one up.
// libdeflate writes the zlib format that zlib writes (the streams stay
// /FlateDecode) in a fraction of zlib's time. Its level 4 makes the short
// contents of the certificates' pages (up to a few kilobytes) smaller than
// zlib's default level did; longer contents (the 770's pages of rows, about
// 7 KB) need its level 6 to be so, which is still faster than zlib was.
// Each is set up the first time it is needed.
class Deflater {
public:
    Deflater() = default;
    ~Deflater() {
        if (short_) libdeflate_free_compressor(short_);
        if (long_) libdeflate_free_compressor(long_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The zlib stream of `data` in `out`; false when it could not be made.
    bool compress(std::string_view data, std::string& out) {
        const bool isShort = data.size() < kLong;
        libdeflate_compressor*& c = isShort ? short_ : long_;
        if (!c) c = libdeflate_alloc_compressor(isShort ? 4 : 6);
        if (!c) return false;
        out.resize(libdeflate_zlib_compress_bound(c, data.size()));
        const size_t n = libdeflate_zlib_compress(c, data.data(), data.size(), out.data(), out.size());
        if (n == 0) return false;
        out.resize(n);
        return true;
    }

private:
    static constexpr size_t kLong = 4096;  // bytes from which a content counts as long
    libdeflate_compressor* short_ = nullptr;
    libdeflate_compressor* long_ = nullptr;
};

unsigned& compressionThreads() {
    static unsigned n = 0;
    return n;
}

// The threads that compress the pages' contents beside the print's own: as
// many as the cores it may run on, up to four; none on one core, where the
// print compresses them itself.
unsigned pageWorkers() {
    unsigned n = compressionThreads();
    if (n == 0) {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        const int cores = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0
                              ? CPU_COUNT(&cpus)
                              : static_cast<int>(std::thread::hardware_concurrency());
        n = static_cast<unsigned>(std::clamp(cores, 1, 4));
    }
    return n > 1 ? n : 0;
}

// A finished page on its way to the file: its content, compressed by a
// worker, and the object numbers it is written under.
struct PackedPage {
    std::string content;
    std::string packed;  // its zlib stream when `compressed`
    bool compressed = false;
    int resources = 0, contents = 0, object = 0;
};

// Workers that compress pages while the print draws the next ones. Pages go
// in at the back of a ring of a few slots and come out at its front in the
// order they went in, each once compressed; a print that fills the ring
// waits for its front page, so memory does not grow with the pages. The
// slots keep their buffers, so a page costs no allocation. The workers are
// woken for a few pages at once (waking one costs the print more than
// drawing a page) and take the pages in turn; a page changes hands under
// the pool's lock, and the print looks at its front page without it. Where
// no thread can be started, the print compresses the pages itself.
class PagePool {
public:
    explicit PagePool(unsigned workers) : slots_(kSlotsPerWorker * static_cast<size_t>(workers)) {
        threads_.reserve(workers);
        try {
            while (threads_.size() < workers) threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
        }
    }
    ~PagePool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        offeredChanged_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    PagePool(const PagePool&) = delete;
    PagePool& operator=(const PagePool&) = delete;

    bool full() const { return count_ == slots_.size(); }
    // The slot for the next page; only when not full.
    PackedPage& back() { return slots_[(front_ + count_) % slots_.size()].page; }
    // Hands the page in back() to the workers.
    void push() {
        Slot& s = slots_[(front_ + count_) % slots_.size()];
        ++count_;
        if (threads_.empty()) {
            s.page.compressed = inline_.compress(s.page.content, s.page.packed);
            s.done.store(true, std::memory_order_relaxed);
        } else if (++unoffered_ >= kWakeFor) {
            offer();
        }
    }
    // The front page once compressed (waiting for it when `wait`), or null:
    // none handed over, or not yet done.
    PackedPage* front(bool wait) {
        if (count_ == 0) return nullptr;
        Slot& s = slots_[front_];
        if (!s.done.load(std::memory_order_acquire)) {
            if (!wait) return nullptr;
            offer();
            std::unique_lock lock(mutex_);
            printWaits_ = true;
            doneChanged_.wait(lock, [&] { return s.done.load(std::memory_order_relaxed); });
            printWaits_ = false;
        }
        return &s.page;
    }
    // Frees the front page's slot.
    void pop() {
        slots_[front_].done.store(false, std::memory_order_relaxed);
        front_ = (front_ + 1) % slots_.size();
        --count_;
    }

private:
    static constexpr size_t kSlotsPerWorker = 4;
    static constexpr size_t kWakeFor = 4;
    struct Slot {
        PackedPage page;
        // Set by its worker under the lock once the page is compressed,
        // cleared by the print once written: the print alone reads it
        // without the lock.
        std::atomic<bool> done{false};
    };

    // Offers the workers the pages handed over and not yet offered.
    void offer() {
        if (unoffered_ == 0) return;
        {
            std::lock_guard lock(mutex_);
            offered_ += unoffered_;
        }
        unoffered_ = 0;
        offeredChanged_.notify_all();
    }

    void work() {
        Deflater deflater;
        std::unique_lock lock(mutex_);
        for (;;) {
            offeredChanged_.wait(lock, [this] { return stop_ || taken_ < offered_; });
            if (stop_) return;
            // Pages are offered and taken in the order they went in.
            Slot& s = slots_[taken_++ % slots_.size()];
            lock.unlock();
            bool ok = false;
            try {
                ok = deflater.compress(s.page.content, s.page.packed);
            } catch (const std::exception&) {
                ok = false;  // written as drawn
            }
            s.page.compressed = ok;
            lock.lock();
            s.done.store(true, std::memory_order_release);
            if (printWaits_) doneChanged_.notify_one();
        }
    }

    std::vector<Slot> slots_;
    // The print's own.
    size_t front_ = 0;      // the oldest page handed over
    size_t count_ = 0;      // pages handed over and not yet taken back
    size_t unoffered_ = 0;  // of those, not yet offered to the workers
    Deflater inline_;       // where no thread could be started
    // Under the lock.
    std::mutex mutex_;
    std::condition_variable offeredChanged_, doneChanged_;
    size_t offered_ = 0;  // pages offered to the workers since the start
    size_t taken_ = 0;    // of those, taken by a worker
    bool printWaits_ = false;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

// A template page turned into a form XObject of the document, or nothing when
// the file could not be used.
struct Template {
    bool usable = false;
    int object = 0;            // the form's object number in the document
    std::string resourceName;  // "/T1", "/T2"... in the page resources
    std::string placement;     // content that draws it on a page
};

// The matrix that puts the template's top-left corner on the page's: the form
// keeps the template's own box (and its rotation, as the form's matrix).
std::string placement(QPDFObjectHandle form, const std::string& name) {
    QPDFObjectHandle dict = form.getDict();
    QPDFObjectHandle::Rectangle box = dict.getKey("/BBox").getArrayAsRectangle();
    QPDFObjectHandle m = dict.getKey("/Matrix");
    if (m.isMatrix()) box = QPDFMatrix(m.getArrayAsMatrix()).transformRectangle(box);
    const double tx = -std::min(box.llx, box.urx);
    const double ty = kPageHeight - std::max(box.lly, box.ury);
    return "q 1 0 0 1 " + num(tx) + " " + num(ty) + " cm " + name + " Do Q\n";
}

bool isFlateOnly(QPDFObjectHandle filter) {
    if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
    return filter.isName() && (filter.getName() == "/FlateDecode" || filter.getName() == "/Fl");
}

// The file as it is written: bytes gather in a large buffer, each object's
// offset is kept for the cross-reference table.
struct Output {
    ReplacingFile out;
    bool failed = false;                        // a write failed: the document cannot complete
    std::string buffer;                         // bytes not yet handed to the file
    uint64_t flushed = 0;                       // bytes handed to the file
    std::vector<uint64_t> offsets{0, 0, 0, 0};  // by object number; 0 for none yet
    Deflater deflater;

    int newObject() {
        offsets.push_back(0);
        return static_cast<int>(offsets.size() - 1);
    }
    uint64_t position() const { return flushed + buffer.size(); }
    void flush() {
        if (!buffer.empty() && !out.write(buffer)) failed = true;
        flushed += buffer.size();
        buffer.clear();
    }
    void put(std::string_view bytes) {
        buffer += bytes;
        if (buffer.size() >= (1u << 20)) flush();
    }
    void beginObject(int n) {
        offsets[static_cast<size_t>(n)] = position();
        appendInt(buffer, static_cast<uint64_t>(n));
        buffer += " 0 obj\n";
    }
    void object(int n, std::string_view body) {
        beginObject(n);
        buffer += body;
        put("\nendobj\n");
    }
    // A stream object: `dict` holds the dictionary's entries but its length.
    void stream(int n, std::string_view dict, std::string_view data) {
        beginObject(n);
        buffer += "<</Length ";
        appendInt(buffer, data.size());
        buffer += dict;
        buffer += ">>\nstream\n";
        put(data);
        put("\nendstream\nendobj\n");
    }
};

}  // namespace

// The document goes to its temporary file as it is made: each object once
// complete, each page once finished and compressed (the few pages still with
// the workers written before anything that follows them), so what is held
// meanwhile is one offset per object and one object number per page,
// whatever the length of the print. The page tree, the catalog and the
// cross-reference table close the file at the end.
struct PdfWriter::Impl {
    std::string target;  // Windows path given to BeginDoc
    bool open = false;   // a document is in hand
    Output file;
    std::vector<uint32_t> pages;  // page objects in order
    std::string version = "1.3";

    double fontSize = 8;
    double unit = kPointsPerCm;

    bool pageOpen = false;
    std::string under;                           // templates of the current page: drawn first
    std::string text;                            // its texts
    std::string textSize;                        // the size the page's texts were last given
    double textSizeValue = 0;                    // the font size that text was made of
    std::vector<const Template*> pageTemplates;  // drawn on the current page
    std::string content;                         // the page being finished
    std::string compressed;
    std::string pageDict;
    unsigned workers = 0;              // threads that compress the pages beside this one
    std::unique_ptr<PagePool> packer;  // once a page is finished, where there are any

    std::map<std::string, Template> byFile;   // by page number and native path
    std::map<std::string, Template*> byText;  // by page number and path as given
    std::vector<std::string> missing;         // in the order first met
    // One resource dictionary for all the pages that draw the same templates.
    std::map<std::string, int> resources;

    std::string error;
    fs::path finished;

    void begin(const std::string& winPath);
    const Template& load(const std::string& winPath, int page);
    int pageResources();
    void finishPage();
    void writePage(int resources, int contents, int object, std::string_view data, bool packed);
    bool writeFront(bool wait);
    void settle();
    bool write();
};

namespace {

// Copies objects of a template file into the document: each indirect object
// once, under a number of the document, written whole as soon as it is met.
// Pages are not followed (as in a copy of objects between documents), so a
// resource that names its page does not bring the template's page tree.
class Copier {
public:
    explicit Copier(Output& w) : w_(w) {}

    // Copies `root` and all it refers to; gives its number in the document.
    int copy(QPDFObjectHandle root) {
        const int n = refer(root);
        while (!queue_.empty()) {
            auto [h, number] = queue_.back();
            queue_.pop_back();
            write(h, number);
        }
        return n;
    }

private:
    int refer(QPDFObjectHandle h) {
        auto [at, fresh] = numbers_.try_emplace(h.getObjGen(), 0);
        if (fresh) {
            at->second = w_.newObject();
            queue_.emplace_back(h, at->second);
        }
        return at->second;
    }

    static bool isPage(QPDFObjectHandle h) {
        if (!h.isDictionary() || !h.getKey("/Type").isName()) return false;
        const std::string type = h.getKey("/Type").getName();
        return type == "/Page" || type == "/Pages";
    }

    void value(QPDFObjectHandle h, std::string& out, bool top = false) {
        // A number, name, string or boolean that the template keeps as an
        // object of its own is written as its value below: its reference
        // would name another object of the print.
        if (!top && h.isIndirect() && (h.isArray() || h.isDictionary() || h.isStream() || h.isNull())) {
            if (isPage(h) || h.isNull()) {
                out += "null";
                return;
            }
            appendInt(out, static_cast<uint64_t>(refer(h)));
            out += " 0 R";
            return;
        }
        if (h.isArray()) {
            out += '[';
            for (QPDFObjectHandle item : h.aitems()) {
                out += ' ';
                value(item, out);
            }
            out += " ]";
        } else if (h.isDictionary()) {
            out += "<<";
            entries(h, out, {});
            out += " >>";
        } else {
            out += h.unparseResolved();
        }
    }

    void entries(QPDFObjectHandle dict, std::string& out, std::initializer_list<const char*> skipped) {
        for (auto& [key, v] : dict.ditems()) {
            if (v.isNull() || std::any_of(skipped.begin(), skipped.end(), [&](const char* s) { return key == s; }))
                continue;
            out += ' ';
            out += QPDFObjectHandle::newName(key).unparse();
            out += ' ';
            value(v, out);
        }
    }

    void write(QPDFObjectHandle h, int number) {
        if (!h.isStream()) {
            std::string body;
            value(h, body, true);
            w_.object(number, body);
            return;
        }
        // Data compressed with Flate goes as it is stored; plain data is
        // compressed; data in other filters is compressed again from its
        // decoded bytes when that comes out smaller.
        QPDFObjectHandle dict = h.getDict();
        QPDFObjectHandle filter = dict.getKey("/Filter");
        std::string entriesText;
        entries(dict, entriesText, {"/Length", "/Filter", "/DecodeParms"});
        auto raw = h.getRawStreamData();
        std::string_view rawData(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
        std::string filters;
        if (!filter.isNull()) {
            filters = " /Filter ";
            value(filter, filters);
            if (QPDFObjectHandle parms = dict.getKey("/DecodeParms"); !parms.isNull()) {
                filters += " /DecodeParms ";
                value(parms, filters);
            }
        }
        const bool metadata = dict.getKey("/Type").isName() && dict.getKey("/Type").getName() == "/Metadata";
        if (!metadata && !isFlateOnly(filter)) {
            std::shared_ptr<Buffer> decoded;
            try {
                decoded = filter.isNull() ? raw : h.getStreamData(qpdf_dl_generalized);
            } catch (const std::exception&) {
                decoded.reset();  // a filter not undone at this level: as stored
            }
            std::string packed;
            if (decoded &&
                w_.deflater.compress(
                    std::string_view(reinterpret_cast<const char*>(decoded->getBuffer()), decoded->getSize()),
                    packed) &&
                (filter.isNull() || packed.size() < rawData.size())) {
                w_.stream(number, entriesText + "/Filter/FlateDecode", packed);
                return;
            }
        }
        w_.stream(number, entriesText + filters, rawData);
    }

    Output& w_;
    std::map<QPDFObjGen, int> numbers_;
    std::vector<std::pair<QPDFObjectHandle, int>> queue_;
};

}  // namespace

void PdfWriter::Impl::begin(const std::string& winPath) {
    target = winPath;
    open = true;
    workers = pageWorkers();
    file.failed = !file.out.open(target);
    // The version is set again at the end when a template asks for a later one.
    file.put("%PDF-1.3\n%\xbf\xf7\xa2\xfe\n");
    file.object(kFont, "<</Type/Font/Subtype/Type1/BaseFont/Courier-Bold/Encoding/WinAnsiEncoding>>");
}

namespace {

// One version of a template file, as the system tells it apart: a file
// replaced (even within the same second, by one of the same size) or
// written over is another version, whose pages are checked again.
struct TemplateVersion {
    dev_t dev;
    ino_t ino;
    off_t size;
    int64_t mtimeSec, mtimeNsec, ctimeSec, ctimeNsec;
    int page;
    auto operator<=>(const TemplateVersion&) const = default;
};

std::optional<TemplateVersion> versionOf(int fd, int page) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return TemplateVersion{st.st_dev,          st.st_ino,         st.st_size,         st.st_mtim.tv_sec,
                           st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec, page};
}

// Whether each template page met since the program started can be drawn:
// small prints are the common case, and checking a page's content costs
// more than the rest of such a print.
std::map<TemplateVersion, bool>& verdicts() {
    static std::map<TemplateVersion, bool> known;
    return known;
}

size_t& checksMade() {
    static size_t n = 0;
    return n;
}

// The bound of a page's content decoded and joined from several streams,
// which the print then holds.
constexpr size_t kJoinedContentLimit = size_t{64} << 20;

size_t& joinedContentLimit() {
    static size_t limit = kJoinedContentLimit;
    return limit;
}

// Hands the decoded data of a content stream to `take` piece by piece;
// false when they cannot be decoded to their end, or `take` gave false.
// Flate data are decoded here, which tells a stream that ends without its
// check value or at a flush (whole, and drawn in full by every reader) from
// one cut short; other filters through qpdf, whose warnings say the data are
// damaged.
bool decodeContent(QPDF& source, QPDFObjectHandle stream, const std::function<bool(std::string_view)>& take) {
    QPDFObjectHandle dict = stream.getDict();
    QPDFObjectHandle parms = dict.getKey("/DecodeParms");
    if (parms.isArray() && parms.getArrayNItems() == 1) parms = parms.getArrayItem(0);
    if (isFlateOnly(dict.getKey("/Filter")) && (parms.isNull() || (parms.isDictionary() && parms.getKeys().empty()))) {
        auto raw = stream.getRawStreamData();
        return inflateWhole(std::string_view(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize()), take);
    }
    const size_t warned = source.numWarnings();
    bool attempted = false, taken = true;
    Pl_Function to("template content", nullptr, [&](unsigned char const* data, size_t size) {
        if (taken) taken = take(std::string_view(reinterpret_cast<const char*>(data), size));
    });
    return stream.pipeStreamData(&to, &attempted, 0, qpdf_dl_specialized, false, false) && attempted && taken &&
           source.numWarnings() == warned;
}

// The streams of a page's content; none when its /Contents is missing,
// names an object that is not there or holds anything but streams.
std::vector<QPDFObjectHandle> contentStreams(QPDFPageObjectHelper& page) {
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    if (contents.isStream()) return {contents};
    std::vector<QPDFObjectHandle> streams;
    if (!contents.isArray()) return streams;
    for (QPDFObjectHandle item : contents.aitems()) {
        if (!item.isStream()) return {};
        streams.push_back(item);
    }
    return streams;
}

// Gives the form of a template page its content. A page without content, a
// content that cannot be decoded to its end, or does not read as a whole
// content stream (a file cut in the middle of it), cannot be drawn, and the
// template counts as unreadable; the verdict is kept for `version`, so an
// unchanged file is checked once. A page of one stream is checked as it is
// decoded, and gives the form its data as stored, filters and all, so
// nothing is compressed again; a page of several streams gives them joined,
// as decoded, which the print holds: beyond a bound they count as
// unreadable. False when the content cannot be drawn.
bool takeContent(QPDF& source, QPDFPageObjectHelper& page, QPDFObjectHandle form,
                 const std::optional<TemplateVersion>& version) {
    std::optional<bool> known;
    if (version) {
        if (auto it = verdicts().find(*version); it != verdicts().end()) known = it->second;
    }
    if (known && !*known) return false;
    std::vector<QPDFObjectHandle> streams = contentStreams(page);
    std::string content;
    bool whole = !streams.empty();
    ContentCheck check;
    if (streams.size() == 1) {
        if (!known)
            whole = decodeContent(source, streams[0], [&](std::string_view piece) {
                check.add(piece);
                return true;
            });
    } else {
        for (size_t i = 0; i < streams.size() && whole; ++i) {
            if (i > 0) content += '\n';
            whole = decodeContent(source, streams[i], [&](std::string_view piece) {
                if (piece.size() > joinedContentLimit() - std::min(content.size(), joinedContentLimit())) return false;
                content += piece;
                return true;
            });
        }
        if (!known && whole) check.add(content);
    }
    if (!known) {
        ++checksMade();
        whole = whole && check.whole();
        if (version) verdicts()[*version] = whole;
    }
    if (!whole) return false;
    if (streams.size() == 1) {
        QPDFObjectHandle dict = streams[0].getDict();
        form.replaceStreamData(streams[0].getRawStreamData(), dict.getKey("/Filter"), dict.getKey("/DecodeParms"));
    } else {
        form.replaceStreamData(content, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    }
    return true;
}

}  // namespace

size_t templateContentChecks() { return checksMade(); }

void setJoinedContentLimit(size_t bytes) { joinedContentLimit() = bytes ? bytes : kJoinedContentLimit; }

const Template& PdfWriter::Impl::load(const std::string& winPath, int page) {
    const std::string pageKey = std::to_string(page) + '|';
    if (auto it = byText.find(pageKey + winPath); it != byText.end()) return *it->second;
    // Two spellings of one file (case, "..") share one copy.
    auto native = resolve(winPath);
    auto [at, fresh] = byFile.try_emplace(pageKey + (native ? native->string() : "?" + winPath));
    Template& t = at->second;
    byText[pageKey + winPath] = &t;
    if (!fresh) return t;
    try {
        std::error_code ec;
        // Read through the one descriptor whose version the check is kept for.
        FILE* f = native && fs::is_regular_file(*native, ec) ? std::fopen(native->c_str(), "rbe") : nullptr;
        if (f) {
            const auto fileVersion = versionOf(::fileno(f), page);
            QPDF source;
            source.setSuppressWarnings(true);
            source.processFile(native->c_str(), f, true);
            auto pages = QPDFPageDocumentHelper(source).getAllPages();
            QPDFObjectHandle form;
            if (page >= 1 && static_cast<size_t>(page) <= pages.size()) form = pages[page - 1].getFormXObjectForPage();
            if (form.isStream() && takeContent(source, pages[page - 1], form, fileVersion)) {
                // Written in full before it counts as usable: a template
                // that fails half way leaves only objects nothing refers to.
                const std::string name = "/T" + std::to_string(byFile.size());
                const std::string where = placement(form, name);
                settle();
                t.object = Copier(file).copy(form);
                t.resourceName = name;
                t.placement = where;
                if (source.getPDFVersion() > version) version = source.getPDFVersion();
                t.usable = true;
            }
        }
    } catch (const std::exception&) {
        t.usable = false;
    }
    if (!t.usable) missing.push_back(winPath);
    return t;
}

int PdfWriter::Impl::pageResources() {
    std::string key;
    for (const Template* t : pageTemplates) key += t->resourceName;
    if (auto it = resources.find(key); it != resources.end()) return it->second;
    std::string res = "<</Font<</F1 3 0 R>>";
    if (!pageTemplates.empty()) {
        res += "/XObject<<";
        for (const Template* t : pageTemplates) {
            res += t->resourceName;
            res += ' ';
            appendInt(res, static_cast<uint64_t>(t->object));
            res += " 0 R";
        }
        res += ">>";
    }
    res += ">>";
    settle();
    const int n = file.newObject();
    file.object(n, res);
    return resources[key] = n;
}

void PdfWriter::Impl::finishPage() {
    content = under;
    if (!text.empty()) {
        content += "BT\n0 g\n";
        content += text;
        content += "ET\n";
    }
    if (pageContentHook()) pageContentHook()(content);
    const int res = pageResources();
    const int contents = file.newObject();
    const int page = file.newObject();
    pages.push_back(static_cast<uint32_t>(page));
    if (!packer && workers > 0) packer = std::make_unique<PagePool>(workers);
    if (packer) {
        // Written in their order once compressed, what is ready as soon as
        // it is.
        if (packer->full()) writeFront(true);
        PackedPage& next = packer->back();
        next.content.swap(content);
        next.resources = res;
        next.contents = contents;
        next.object = page;
        packer->push();
        while (writeFront(false)) {
        }
    } else {
        const bool packed = file.deflater.compress(content, compressed);
        writePage(res, contents, page, packed ? compressed : content, packed);
    }
    pageOpen = false;
    under.clear();
    text.clear();
    textSize.clear();
    pageTemplates.clear();
}

void PdfWriter::Impl::writePage(int resources, int contents, int object, std::string_view data, bool packed) {
    file.stream(contents, packed ? "/Filter/FlateDecode" : "", data);
    // Written tight: a long print has many thousand of these.
    pageDict = "<</Type/Page/Parent 2 0 R/MediaBox[0 0 596 842]/Resources ";
    appendInt(pageDict, static_cast<uint64_t>(resources));
    pageDict += " 0 R/Contents ";
    appendInt(pageDict, static_cast<uint64_t>(contents));
    pageDict += " 0 R>>";
    file.object(object, pageDict);
}

// Writes the oldest page handed to the workers once compressed; false when
// none is (or, without `wait`, none is ready).
bool PdfWriter::Impl::writeFront(bool wait) {
    PackedPage* p = packer ? packer->front(wait) : nullptr;
    if (!p) return false;
    writePage(p->resources, p->contents, p->object, p->compressed ? p->packed : p->content, p->compressed);
    packer->pop();
    return true;
}

// Writes every page handed to the workers, so what is written next follows
// them in the file as it follows them in the print.
void PdfWriter::Impl::settle() {
    while (writeFront(true)) {
    }
}

bool PdfWriter::Impl::write() {
    settle();
    file.beginObject(kPageTree);
    std::string tree = "<</Type/Pages/Count ";
    appendInt(tree, pages.size());
    tree += "/Kids[";
    for (uint32_t p : pages) {
        if (p != pages.front()) tree += ' ';
        appendInt(tree, p);
        tree += " 0 R";
        if (tree.size() > (1u << 16)) {
            file.put(tree);
            tree.clear();
        }
    }
    tree += "]>>\nendobj\n";
    file.put(tree);
    file.object(kCatalog, "<</Type/Catalog/Pages 2 0 R>>");

    // An object given a number but never written (a template whose copy
    // failed half way) stands as free.
    const uint64_t xref = file.position();
    std::string table = "xref\n0 ";
    appendInt(table, file.offsets.size());
    table += "\n0000000000 65535 f \n";
    for (size_t n = 1; n < file.offsets.size(); ++n) {
        appendPadded(table, file.offsets[n], 10);
        table += file.offsets[n] ? " 00000 n \n" : " 65535 f \n";
        if (table.size() > (1u << 16)) {
            file.put(table);
            table.clear();
        }
    }
    // Both halves of the identifier alike, as for a file never updated.
    std::random_device rd;
    std::string id;
    for (int i = 0; i < 4; ++i) appendPadded(id, rd(), 8, 16);
    table += "trailer\n<</Size ";
    appendInt(table, file.offsets.size());
    table += "/Root 1 0 R/ID[<" + id + "><" + id + ">]>>\nstartxref\n";
    appendInt(table, xref);
    table += "\n%%EOF\n";
    file.put(table);
    file.flush();
    if (file.failed) return false;
    if (version != "1.3" && version.size() == 3 && !file.out.rewrite(5, version)) return false;
    if (!file.out.commit()) return false;
    finished = file.out.target();
    return true;
}

PdfWriter::PdfWriter() : d(std::make_unique<Impl>()) {}
PdfWriter::~PdfWriter() = default;

void PdfWriter::BeginDoc(const std::string& winPath) {
    const double size = d->fontSize;
    const double unit = d->unit;
    d = std::make_unique<Impl>();
    d->fontSize = size;
    d->unit = unit;
    d->begin(winPath);
}

void PdfWriter::SetFont(const std::string&, double size, int, int) { d->fontSize = size; }

void PdfWriter::SetScale(int, double factor) { d->unit = kPointsPerCm * factor; }

void PdfWriter::SetPaperSize(int, double, double) {}
void PdfWriter::SetMargins(double, double, double, double, int) {}
void PdfWriter::SetPageView(int) {}
void PdfWriter::SetViewerPreferences(int) {}

void PdfWriter::BeginPage(int) {
    if (!d->open) return;
    if (d->pageOpen) d->finishPage();
    d->pageOpen = true;
}

void PdfWriter::ImportPage(const std::string& templateWinPath, int page, double, double, double, double) {
    if (!d->pageOpen) return;
    const Template& t = d->load(templateWinPath, page);
    if (!t.usable) return;
    d->under += t.placement;
    if (std::find(d->pageTemplates.begin(), d->pageTemplates.end(), &t) == d->pageTemplates.end())
        d->pageTemplates.push_back(&t);
}

void PdfWriter::SetColorText(const std::string&) {}

void PdfWriter::DrawText(double x, double y, const std::string& text, int) {
    if (!d->pageOpen) return;
    // The size is written again only when its text changes.
    if (d->fontSize != d->textSizeValue || d->textSize.empty()) {
        const std::string size = num(d->fontSize);
        if (size != d->textSize) {
            d->text += "/F1 ";
            d->text += size;
            d->text += " Tf\n";
            d->textSize = size;
        }
        d->textSizeValue = d->fontSize;
    }
    char place[80] = "1 0 0 1 ";
    char* p = putNum(place + 8, x * d->unit);
    *p++ = ' ';
    p = putNum(p, kPageHeight - y * d->unit);
    d->text.append(place, std::copy_n(" Tm ", 4, p));
    appendLiteral(d->text, text);
    d->text.append(" Tj\n", 4);
}

void PdfWriter::EndPage() {
    if (d->pageOpen) d->finishPage();
}

bool PdfWriter::EndDoc() {
    if (!d->open) {
        d->error = "Nessuna stampa da completare";
        d->finished.clear();
        return false;
    }
    if (d->pageOpen) d->finishPage();
    if (d->pages.empty()) {
        d->pageOpen = true;
        d->finishPage();
    }
    d->error.clear();
    d->finished.clear();
    bool ok = false;
    try {
        ok = d->write();
    } catch (const std::exception&) {
        ok = false;
    }
    // The document is done either way: a file not completed goes.
    d->packer.reset();
    d->file.out.discard();
    d->open = false;
    d->byText.clear();
    d->byFile.clear();
    d->resources.clear();
    std::vector<uint64_t>().swap(d->file.offsets);
    std::vector<uint32_t>().swap(d->pages);
    std::string().swap(d->file.buffer);
    if (!d->missing.empty()) {
        std::string names, onDisk;
        for (const auto& n : d->missing) {
            names += (names.empty() ? "" : ", ") + n;
            if (auto shown = shownPath(n)) onDisk += (onDisk.empty() ? "\nSul disco: " : ", ") + *shown;
        }
        notice((d->missing.size() == 1 ? "Modello di stampa mancante o illeggibile: "
                                       : "Modelli di stampa mancanti o illeggibili: ") +
               names + onDisk);
        d->missing.clear();
    }
    if (!ok) {
        d->error = "Impossibile scrivere il file: " + d->target + onDisk(d->target);
        critical(d->error);
    }
    return ok;
}

bool PdfWriter::OpenDoc() {
    if (d->finished.empty()) return false;
    return openInViewer(d->finished);
}

const std::string& PdfWriter::error() const { return d->error; }
const fs::path& PdfWriter::finishedFile() const { return d->finished; }

void setPageContentHook(std::function<void(std::string_view)> hook) { pageContentHook() = std::move(hook); }

void setPageCompressionThreads(unsigned threads) { compressionThreads() = threads; }

}  // namespace platform
