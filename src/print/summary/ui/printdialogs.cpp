/*
 * Builds the two print dialogs from one class: stsint and stprov differ in the form they pass and
 * in the variant that runPrint hands on to the print.
 */
#include "print/summary/ui/printdialogs.h"

#include "print/summary/summaryprint.h"

namespace summary {
namespace {

constexpr const char* kHeading = "Stampa Certificazione dipendenti";
constexpr const char* kChoices = "Stampa scelte ";

}  // namespace

SummaryDialog::SummaryDialog(QWidget* parent, const Form& form, Variant variant)
    : CuPrintDialog(parent, form,
                    printkit::dialogBoxes("dipendente", {printkit::rangeBox(4, kChoices, 2640, " N = No     S = Si")}),
                    {0, 1, 2, "Command1", 3, 4, "Esci"}),
      variant_(variant) {
    // Without the start data the constructor ends here, so it sets no output path and box 4 gets
    // no "N".
    if (!loadStart(printkit::Payees::Employees)) return;
    outputPath_ = summaryOutputPath();
    showStart();
    setText(4, "N");
}

// Boxes 1 and 2 hold the range, box 4 the choices.
bool SummaryDialog::runPrint() {
    return printSummaryCU(start_.front, text(1), text(2), text(4), outputPath_, variant_).written;
}

stsint::stsint(QWidget* parent)
    : SummaryDialog(parent, Form{"stsint", kHeading, 20.25, 9105, 3255, 6720, kChoices}, Variant::Summary) {}

stprov::stprov(QWidget* parent)
    : SummaryDialog(parent,
                    Form{"stprov", kHeading, 20.25, 9105, 3255, 6720, kChoices, "2025 provv", 2535,
                         "Stampa Certificazione dipendenti provvisoria"},
                    Variant::Provisional) {}

}  // namespace summary
