#pragma once
// The frame every CU print dialog shares: the substitute's name, the range of
// payee records to print, the release date and a fourth box of the print's
// own, a print button and Esci. The prints differ in what the form says, the
// fourth box and the run behind the print button.
#include <string>
#include <vector>

#include "print/kit/printfiles.h"
#include "shell/kit/page.h"
#include "shell/kit/widgets.h"

namespace printkit {

class CuPrintDialog : public kit::Page {
    Q_OBJECT
public:
    const DialogStart& start() const { return start_; }
    const std::string& outputPath() const { return outputPath_; }

    // Command1: the print; the dialog closes once the file went to the viewer.
    void print();

protected:
    struct Form {
        const char* name;
        const char* heading;
        double headingPoints;  // the heading's size, in which it fits its place
        int heightTwips;
        int frameHeightTwips;
        int printTopTwips;             // Command1; Esci 1080 twips below it
        const char* fourth = nullptr;  // the label of the fourth row, if any
        const char* year = "2024";     // the grey year beside "UNICA"
        int yearWidthTwips = 1095;
        // What a screen reader names the dialog, whose title bar is empty:
        // its heading, unless the heading is another print's too.
        const char* spokenName = nullptr;
    };
    // `tabs`: the order Tab goes through the boxes and the two buttons.
    CuPrintDialog(QWidget* parent, const Form& form, std::vector<kit::BoxSpec> boxes, const kit::TabOrder& tabs);
    // The page load's read of the set into `start_`. False, with the menus'
    // message, when no set is chosen (or its company file is gone): the
    // dialog then does not show, and no file is named after no code.
    bool loadStart(Payees payees);
    // What the page load leaves in the boxes, once `start_` is read.
    void showStart();
    // Runs the print over the dialog's boxes; true when the file was written.
    virtual bool runPrint() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The dialog opens in the centre of the screen, not over the menu.
    void showEvent(QShowEvent* event) override;

    DialogStart start_;
    std::string outputPath_;
};

// The boxes of the frame: the name above it and a box of the range frame at
// its row (in twips from the frame's top).
kit::BoxSpec nameBox();
kit::BoxSpec rangeBox(int index, const char* label, int top, const char* help);
// "Dal record", "Al record" and "Data rilascio" with their help texts, the
// first naming the payee ("dipendente", "percipiente"); then `fourth`.
std::vector<kit::BoxSpec> dialogBoxes(const char* payee, std::vector<kit::BoxSpec> fourth = {});

}  // namespace printkit
