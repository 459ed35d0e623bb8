#pragma once
// The intermediary's commitment to transmit the Modello 770: what its window
// shows (boxes filled from records 1 and 3 and the intermediary register)
// and the one page it prints over the official template into "impt.pdf".
#include <optional>
#include <string>

#include "print/kit/pagetable.h"
#include "shell/pagemodel.h"

namespace m770 {

inline constexpr const char* kCommitment770Title =
    "Dichiarazione Sostituti d'Imposta - Modello 770/2024 - Anno d'imposta 2023";

struct Commitment770 {
    // 1 intermediary, 2 its fiscal code, 3 taxpayer, 4 its fiscal code,
    // 5 commitment type, 6 its text, 7 commitment date dd/mm/yyyy.
    shell::Boxes tx{};
    std::string outputPath;  // "impt.pdf" in the program's folder
};

// The window load: the year text set, the drive file and the current-code
// file read again, records 1 and 3 of the set and the intermediary (a number
// of 0 is told, and register record 1 used). With no set (or its company
// file gone) "Devi prima selezionare la CU su cui lavorare" is said, nothing
// is created and the window does not open.
std::optional<Commitment770> open770Commitment();

// The page: the seven texts at x 1.1 over impegno.pdf, bold Courier of 10
// points, each as its box holds it.
printkit::Page commitment770Page(const shell::Boxes& tx);
// The print of the page; true when the file was written and went to the
// viewer.
bool print770Commitment(const shell::Boxes& tx, const std::string& outputPath);

}  // namespace m770
