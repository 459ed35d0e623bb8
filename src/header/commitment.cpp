/*
 * Turns a raw CU header record into boxes, and those boxes into texts placed on a PDF page. The
 * record is first cut into the shared field table, from which the boxes are composed, so a load
 * also replaces the table's contents and the shared substitute name. The intermediary's name comes
 * from a separate register lookup. Nothing here writes a record or draws the page.
 */
#include "header/commitment.h"

#include "archive/cuheader.h"
#include "archive/tables.h"
#include "platform/messages.h"
#include "store/config.h"
#include "store/state.h"
#include "store/text.h"

namespace header {
namespace {

std::string trimLeft(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

}  // namespace

std::string commitmentTypeText(const std::string& type) {
    return store::val(type) == 2 ? "Predisposta dal sogg. trasmittente" : "Predisposta dal contribuente";
}

void fillCommitmentBoxes(CommitmentView& view, const std::string& record) {
    archive::cutCuHeader(record, 46);
    const store::FieldTable& f = store::shared().fieldTable;
    store::shared().substituteName = store::trim(f[5]) + " " + store::trim(f[6]);

    Boxes& tx = view.tx;
    // Blanks are removed only around the join: leading ones of field 5 and trailing ones of field
    // 6 stay, unlike in the shared name above.
    tx[3] = store::trimRight(f[5]) + " " + trimLeft(f[6]);
    tx[4] = f[3];
    tx[2] = f[20];
    tx[5] = f[21];
    tx[6] = commitmentTypeText(f[21]);
    // Needs all eight characters, since substr throws when its start lies past the end; 05032024
    // becomes 05/03/2024.
    tx[7] = f[22].substr(0, 2) + "/" + f[22].substr(2, 2) + "/" + f[22].substr(4, 4);

    tx[1] = commitmentIntermediary(f[18]);
}

std::string commitmentIntermediary(const std::string& numberField) {
    int number = static_cast<int>(store::intVal(numberField));
    // Negative numbers take this path too.
    if (number <= 0) {
        platform::notice(kCheckIntermediary);
        number = 1;
    }
    const auto who = archive::readIntermediary(number);
    // A register record that can't be read gives an empty name.
    return who ? store::trim(who->firstName) + " " + who->secondName : std::string();
}

bool loadCommitmentView(CommitmentView& view) {
    std::string record;
    if (!archive::readCuHeaderText(record)) return false;
    fillCommitmentBoxes(view, record);
    return true;
}

std::string commitmentOutputPath() { return store::programFolder() + "\\impt.pdf"; }

std::string commitmentTemplatePath() { return store::templatePath("impegno.pdf"); }

std::vector<PlacedText> commitmentTexts(const CommitmentView& view) {
    const Boxes& tx = view.tx;
    // clang-format off
    return {
        {1.1, 4.2, tx[1]},  {1.1, 5.9, kCommitmentTitle}, {1.1, 6.7, tx[6]},  {1.1, 5.0, tx[2]},
        {1.1, 9.2, tx[3]},  {1.1, 10.0, tx[4]},            {1.1, 14.7, tx[7]}, {1.37, 15.95, "X"},
        {1.37, 16.8, "X"},  {1.37, 19.8, "X"},
    };
    // clang-format on
}

}  // namespace header
