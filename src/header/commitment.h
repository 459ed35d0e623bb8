#pragma once
// The commitment to transmit the CU: what its window shows (read-only boxes
// filled from record 1 and the intermediary register) and what its one PDF
// page carries over the official template, as placed texts for the PDF writer.
#include <string>
#include <vector>

#include "header/frontpages.h"

namespace header {

inline constexpr const char* kCheckIntermediary = "Controllare Dati intermediario";
inline constexpr const char* kCommitmentTitle = "Certificazione Unica 2024 - Anno d'imposta 2023";
// Bold Courier at this size for every text of the page.
inline constexpr double kCommitmentTextSize = 10;

struct CommitmentView {
    Boxes tx;  // 1 intermediary, 2 its fiscal code, 3 substitute, 4 its fiscal
               // code, 5 tipo impegno, 6 its text, 7 date dd/mm/yyyy
};

// "Predisposta dal sogg. trasmittente" for type 2, else "Predisposta dal contribuente".
std::string commitmentTypeText(const std::string& type);

// The intermediary's name as a commitment shows it: register record n (n the
// number field of record 1), positions 20 to 43 trimmed, a blank and 44 to
// 63 as stored. A number of 0 is told and register record 1 is used.
std::string commitmentIntermediary(const std::string& numberField);

// The boxes from a CU frontespizio record (also fields 1 to 46 into the field
// table and the shared substitute name), the intermediary from the register at
// the number of field 18; a number of 0 is told and register record 1 is used.
void fillCommitmentBoxes(CommitmentView& view, const std::string& record);
// Record 1 of the current archive set read on the company file's channel, then the boxes as
// above; false (boxes as they were) when no set is chosen or the read failed.
bool loadCommitmentView(CommitmentView& view);

// "impt.pdf" in the program's folder
std::string commitmentOutputPath();
// The page template "impegno.pdf"
std::string commitmentTemplatePath();

struct PlacedText {
    double xCm;  // from the left edge
    double yCm;  // from the top edge to the baseline
    std::string text;
};
// The ten texts of the page in the order they are drawn, left-aligned, with
// the boxes' blanks kept; escaping is the writer's concern.
std::vector<PlacedText> commitmentTexts(const CommitmentView& view);

}  // namespace header
