#pragma once
// The telematic supply dialog: the substitute, the certificate count and the
// commitment data from the frontespizio, the supply type, the protocols and
// record of the one payee to cancel, replace or send alone, and the output
// file; "Elabora" starts the run. The employee dialog `createl` is one
// variant, the self-employed dialog `createl2` another.
#include <functional>
#include <string>

#include "shell/kit/page.h"
#include "telematic/recordkit.h"
#include "telematic/supply.h"

class QComboBox;

namespace telematic {

struct SupplyDialogKind {
    const char* name;                // window name
    const char* certificationLabel;  // beside Tx(0)
    const char* recordLabel;         // beside Tx(4)
    const char* countLabel;          // beside Tx(13)
    const char* recordHelp;          // help of Tx(4)
    const char* filePrefix;          // of the default file name: prefix & code & "24"
    bool typeFromFrontespizio;       // Tx(1) from field 1 at load
    bool recordAlwaysEnabled;        // Tx(4) enabled whatever the supply type
    bool protocolsInSingle;          // Tx(2) and Tx(3) offered to a single supply too
    // Tx(13) at load, from the frontespizio as stored.
    std::function<std::string(const Frontespizio&)> countText;
    // The run of "Elabora".
    std::function<RunEnd(const SupplyRequest&)> run;
};

class SupplyDialog : public kit::Page {
    Q_OBJECT
public:
    SupplyDialog(QWidget* parent, SupplyDialogKind kind);

    void load();                 // Form_Load, also after a completed run
    void chooseSupply(int row);  // Combo1 Click
    void elabora();              // Command2
    bool singleMode() const { return single_; }
    // The boxes as the run reads them.
    SupplyRequest request() const;
    QComboBox* supplyList() const { return combo_; }

private:
    SupplyDialogKind kind_;
    QComboBox* combo_ = nullptr;
    bool single_ = false;
    void enableOnePayeeBoxes(bool protocols, bool record);
};

// The employee telematic supply dialog.
class createl final : public SupplyDialog {
    Q_OBJECT
public:
    explicit createl(QWidget* parent = nullptr);
};

// The self-employed telematic supply dialog.
class createl2 final : public SupplyDialog {
    Q_OBJECT
public:
    explicit createl2(QWidget* parent = nullptr);
};

}  // namespace telematic
