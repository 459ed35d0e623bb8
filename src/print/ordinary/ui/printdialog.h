#pragma once
// The CU print dialogs: the range of payee records to print, the
// substitute's name and the release date, a print button and Esci. The
// ordinary print (stordn) and the self-employed print (stlau) differ only in
// what the form says and which print runs.
#include <string>

#include "print/kit/printfiles.h"
#include "shell/kit/page.h"

namespace ordinary {

class CuPrintDialog : public kit::Page {
    Q_OBJECT
public:
    const printkit::DialogStart& start() const { return start_; }
    const std::string& outputPath() const { return outputPath_; }

    // Command1: the print; the dialog closes once the file went to the viewer.
    void print();

protected:
    struct Form {
        const char* name;
        const char* heading;
        int heightTwips;
        int frameHeightTwips;
        int printTopTwips;  // Command1; Esci 1080 twips below it
        bool typology;      // the fourth row, "Tipologia"
    };
    CuPrintDialog(QWidget* parent, const Form& form, std::vector<kit::BoxSpec> boxes);
    // What the page load leaves in the boxes, once `start_` is read.
    void showStart();
    // Runs the print over the range boxes; true when the file was written.
    virtual bool runPrint(const std::string& from, const std::string& to) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    printkit::DialogStart start_;
    std::string outputPath_;
};

class stordn final : public CuPrintDialog {
    Q_OBJECT
public:
    explicit stordn(QWidget* parent = nullptr);

private:
    bool runPrint(const std::string& from, const std::string& to) override;
};

class stlau final : public CuPrintDialog {
    Q_OBJECT
public:
    explicit stlau(QWidget* parent = nullptr);

private:
    bool runPrint(const std::string& from, const std::string& to) override;
};

}  // namespace ordinary
