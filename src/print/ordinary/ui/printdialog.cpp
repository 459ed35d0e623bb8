/*
 * Sets up the two CU print dialogs and connects their range boxes to the print functions. Each
 * constructor loads the start data, warns when the stored kind belongs to the other CU, fixes the
 * output path and then shows the start values. runPrint later uses that front table and path with
 * the texts of boxes 1 and 2.
 */
#include "print/ordinary/ui/printdialog.h"

#include <QLineEdit>

#include "platform/messages.h"
#include "print/ordinary/ordinaryprint.h"
#include "print/ordinary/selfemployedprint.h"
#include "store/config.h"

namespace ordinary {

stordn::stordn(QWidget* parent)
    : CuPrintDialog(parent, Form{"stordn", "Stampa Certificazione Ordinaria", 21.25, 8385, 2535, 6000},
                    printkit::dialogBoxes("dipendente"), {0, 1, "Command1", 2, 3, "Esci"}) {
    store::setYear();
    // A failed load ends the constructor before the path is fixed and before showStart runs.
    if (!loadStart(printkit::Payees::Employees)) return;
    // An unexpected kind only raises a notice; the constructor goes on and printing is not blocked
    // here.
    if (start_.kind == "2") platform::notice("Certificazione incoerente : e' di lavoro autonomo");
    outputPath_ = ordinaryOutputPath();
    showStart();
}

bool stordn::runPrint() { return printOrdinaryCU(start_.front, text(1), text(2), outputPath_).written; }

stlau::stlau(QWidget* parent)
    : CuPrintDialog(parent, Form{"stlau", "Stampa Certificazione Autonomi", 21.25, 9105, 3255, 6720, "Tipologia"},
                    printkit::dialogBoxes(
                        "percipiente",
                        {printkit::rangeBox(4, "Tipologia", 2640, " 0 = Modello Sintetico    1 = Modello Ordinario")}),
                    {0, 1, 2, "Command1", 3, 4, "Esci"}) {
    if (!loadStart(printkit::Payees::SelfEmployed)) return;
    if (start_.kind == "1") platform::notice("Certificazione incoerente : e' di lavoro dipendente");
    outputPath_ = selfEmployedOutputPath();
    showStart();
    // Box 4 is filled after showStart, and runPrint does not pass it on.
    setText(4, "0");
    // Every run prints the same pages whatever the kind says: it only shows.
    box(4)->setReadOnly(true);
}

bool stlau::runPrint() { return printSelfEmployedCU(start_.front, text(1), text(2), outputPath_).written; }

}  // namespace ordinary
