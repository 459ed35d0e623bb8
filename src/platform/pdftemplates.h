#pragma once
// The page templates of the PDF writer: each template page a print draws is
// read, its content checked, and copied into the document once as a form
// that every page drawing it shares.
//
// A template page of one content stream is drawn from that stream as stored
// (compressed data and filters), so a print never compresses its templates
// again. Its content is checked the first time the program draws that
// version of the file (the verdict is kept while the program runs): a
// content that cannot be decoded to the end of its data, or does not read
// as a content stream, makes the template unreadable.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace platform {

class PdfFile;

// A template page turned into a form XObject of the document, or nothing when
// the file could not be used.
struct Template {
    bool usable = false;
    int object = 0;            // the form's object number in the document
    std::string resourceName;  // "/T1", "/T2"... in the page resources
    std::string placement;     // content that draws it on a page
    std::string pdfVersion;    // of the file it comes from
};

// The templates of one document.
class Templates {
public:
    // Page `page` of the template at the Windows path `winPath`, copied
    // into `file` the first time the document meets it (under any spelling
    // of the same file); not usable when the file is missing, unreadable or
    // its page cannot be drawn, and then named among missing().
    const Template& load(const std::string& winPath, int page, PdfFile& file);
    // The paths of the templates that could not be used, in the order
    // first met.
    const std::vector<std::string>& missing() const { return missing_; }
    // Forgets the document's templates.
    void clear();

private:
    std::map<std::string, Template> byFile_;   // by page number and native path
    std::map<std::string, Template*> byText_;  // by page number and path as given
    std::vector<std::string> missing_;
};

// Tests: how many template pages have had their content decoded and checked
// since the program started.
size_t templateContentChecks();
// Tests: the bound of a template page's content joined from several
// streams, 64 MB; 0 puts it back.
void setJoinedContentLimit(size_t bytes);

}  // namespace platform
