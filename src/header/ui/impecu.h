#pragma once
// The commitment to transmit the CU: the data of one archive set, shown only,
// printed over the official page as one PDF page.
#include <string>
#include <vector>

#include "header/commitment.h"
#include "shell/kit/page.h"

namespace header {

// The boxes of a commitment window, all shown only, in three frames with
// their labels above the boxes: the taxpayer (3, 4), the intermediary (1, 2)
// and the commitment (5 to 7). The taxpayer's frame begins with the row of
// the CU code, which a window without it takes away: everything stands
// `lift` pixels higher (kCodeRow for the whole row).
inline constexpr int kCodeRow = 32;
std::vector<kit::BoxSpec> commitmentBoxes(int lift = 0);
void addCommitmentFrames(kit::Page& page, int width, int lift = 0);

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
