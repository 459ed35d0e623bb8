/*
 * Finds comuni by the start of their name and puts the picked one into the shared values.
 * comunePickRows returns the record number behind each matching row, and applyComuneChoice uses it
 * to read the record again. listComuni and takeComune wrap these two, and the caller shows the
 * picker between them, keeping the rows from the first call for the second.
 */
#include "registry/comune.h"

#include "store/comuni.h"
#include "store/state.h"
#include "store/text.h"

namespace registry {

std::string comuneRow(const std::string& rec) {
    const store::Comune c = store::parseComune(rec);
    return c.name + ' ' + c.province + ' ' + c.postalCode + ' ' + c.code;
}

std::optional<ComuneRows> comunePickRows(const std::string& searchText) {
    store::SharedState& s = store::shared();
    const std::string search = store::upper(store::trim(searchText));
    ComuneRows rows;
    std::vector<std::string> texts;
    // One row per record at most, so the list's size is the only bound.
    const auto records = store::scanComuni([&](int number, const std::string& rec) {
        if (!store::comuneNameBegins(rec, search)) return true;
        rows.push_back(number);
        texts.push_back(comuneRow(rec));
        // False ends the scan once the list is full.
        return static_cast<int>(rows.size()) < store::kPickRows;
    });
    if (!records) {
        s.pickCount = 0;
        return std::nullopt;
    }
    // With 8000 records and 3 matches the list gets 8000 rows, of which 4 to 8000 are empty.
    const int rowCount = static_cast<int>(*records < store::kPickRows ? *records : store::kPickRows);
    // Clears what an earlier list left in these rows; row 1 is element 1.
    for (int i = 1; i <= rowCount; ++i) s.pickList[static_cast<size_t>(i)].clear();
    for (size_t i = 0; i < texts.size(); ++i) s.pickList[i + 1] = texts[i];
    s.pickCount = rowCount;
    return rows;
}

bool applyComuneChoice(const ComuneRows& rows, int chosenIndex) {
    // The empty rows past the matches are refused here.
    if (chosenIndex < 1 || chosenIndex > static_cast<int>(rows.size())) return false;
    const auto rec = store::readComune(rows[static_cast<size_t>(chosenIndex - 1)]);
    if (!rec) return false;
    const store::Comune c = store::parseComune(*rec);
    store::SharedState& s = store::shared();
    s.comuneCode = c.code;
    s.comuneName = c.name;
    s.comuneProvince = c.province;
    s.comunePostalCode = c.postalCode;
    return true;
}

std::optional<ComuneRows> listComuni(const std::string& searchText) {
    const store::KeepPlace place;
    auto rows = comunePickRows(searchText);
    if (!rows) store::shared().resultFlag = 1;
    return rows;
}

bool takeComune(const ComuneRows& rows, const store::Picked& choice) {
    const store::KeepPlace place;
    const bool chosen = choice && applyComuneChoice(rows, choice->index);
    if (!chosen) store::shared().resultFlag = 1;  // nothing taken: the caller changes no box
    return chosen;
}

}  // namespace registry
