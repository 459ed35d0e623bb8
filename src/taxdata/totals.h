#pragma once
// The deduction totals of the second tax page: "Totale detrazioni" and
// "Imposta netta" from the gross tax and six deductions, written as the
// entries hold amounts.
#include <array>
#include <string>

namespace taxdata {

// Both totals are stored in entries of 12 characters.
inline constexpr int kTotalWidth = 12;

struct DeductionTotals {
    std::string total;    // "Totale detrazioni": the deductions, never above the gross tax
    std::string net;      // "Imposta netta": the gross tax less the total, never below 0
    std::string refusal;  // why they cannot be stored (empty when they can)
};

// `gross` is the text of "Imposta lorda"; `deductions` the texts of the family,
// large-family, employment, special-treatment, charges and rent deductions,
// added in this order. Each text counts for its numeric value. The totals are
// the shortest decimal texts, padded to 12; a total that is not a finite
// number, or whose text is longer than 12 characters, is refused.
DeductionTotals computeDeductionTotals(const std::string& gross, const std::array<std::string, 6>& deductions);

}  // namespace taxdata
