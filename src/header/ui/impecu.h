#pragma once
// The commitment to transmit the CU: the data of one archive set, shown only,
// printed over the official page as one PDF page.
#include <string>

#include "header/commitment.h"
#include "shell/kit/page.h"

namespace header {

class ImpeCU final : public kit::Page {
    Q_OBJECT
public:
    explicit ImpeCU(QWidget* parent = nullptr);

    void chooseArchiveSet();  // Command10
    void print();             // Command1

private:
    CommitmentView view_;
    std::string outputPath_;  // fixed when the window opens
};

}  // namespace header
