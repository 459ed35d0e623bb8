#include "platform/pdftemplates.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/pdffile.h"
#include "platform/pdfsyntax.h"
#include "platform/templatecontent.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using pdfsyntax::appendInt;
using pdfsyntax::num;

// The matrix that puts the template's top-left corner on the page's: the form
// keeps the template's own box (and its rotation, as the form's matrix).
std::string placement(QPDFObjectHandle form, const std::string& name) {
    QPDFObjectHandle dict = form.getDict();
    QPDFObjectHandle::Rectangle box = dict.getKey("/BBox").getArrayAsRectangle();
    QPDFObjectHandle m = dict.getKey("/Matrix");
    if (m.isMatrix()) box = QPDFMatrix(m.getArrayAsMatrix()).transformRectangle(box);
    const double tx = -std::min(box.llx, box.urx);
    const double ty = PdfFile::kPageHeight - std::max(box.lly, box.ury);
    return "q 1 0 0 1 " + num(tx) + " " + num(ty) + " cm " + name + " Do Q\n";
}

bool isFlateOnly(QPDFObjectHandle filter) {
    if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
    return filter.isName() && (filter.getName() == "/FlateDecode" || filter.getName() == "/Fl");
}

// Copies objects of a template file into the document: each indirect object
// once, under a number of the document, written whole as soon as it is met.
// Pages are not followed (as in a copy of objects between documents), so a
// resource that names its page does not bring the template's page tree.
class Copier {
public:
    explicit Copier(PdfFile& w) : w_(w) {}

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
                w_.deflater().compress(
                    std::string_view(reinterpret_cast<const char*>(decoded->getBuffer()), decoded->getSize()),
                    packed) &&
                (filter.isNull() || packed.size() < rawData.size())) {
                w_.stream(number, entriesText + "/Filter/FlateDecode", packed);
                return;
            }
        }
        w_.stream(number, entriesText + filters, rawData);
    }

    PdfFile& w_;
    std::map<QPDFObjGen, int> numbers_;
    std::vector<std::pair<QPDFObjectHandle, int>> queue_;
};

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

const Template& Templates::load(const std::string& winPath, int page, PdfFile& file) {
    const std::string pageKey = std::to_string(page) + '|';
    if (auto it = byText_.find(pageKey + winPath); it != byText_.end()) return *it->second;
    // Two spellings of one file (case, "..") share one copy.
    auto native = resolve(winPath);
    auto [at, fresh] = byFile_.try_emplace(pageKey + (native ? native->string() : "?" + winPath));
    Template& t = at->second;
    byText_[pageKey + winPath] = &t;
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
                const std::string name = "/T" + std::to_string(byFile_.size());
                const std::string where = placement(form, name);
                t.object = Copier(file).copy(form);
                t.resourceName = name;
                t.placement = where;
                t.pdfVersion = source.getPDFVersion();
                t.usable = true;
            }
        }
    } catch (const std::exception&) {
        t.usable = false;
    }
    if (!t.usable) missing_.push_back(winPath);
    return t;
}

void Templates::clear() {
    byText_.clear();
    byFile_.clear();
    missing_.clear();
}

}  // namespace platform
