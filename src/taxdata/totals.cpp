/*
 * Adds the deductions, caps the sum at the gross tax and gives both results as text, or a refusal
 * with both texts left empty: a gross of 1000 with deductions of 1200 gives 1000 and 0.
 */
#include "taxdata/totals.h"

#include <cmath>

#include "store/amount.h"
#include "store/text.h"

namespace taxdata {

DeductionTotals computeDeductionTotals(const std::string& gross, const std::array<std::string, 6>& deductions) {
    double total = 0;
    for (const std::string& d : deductions) total += store::Amount::of(d).value();
    const double tax = store::Amount::of(gross).value();
    if (tax < total) total = tax;
    double net = tax - total;
    if (net < 0) net = 0;

    DeductionTotals out;
    // Must come before the conversion, which writes infinity and NaN as "0".
    if (!std::isfinite(total) || !std::isfinite(net)) {
        out.refusal =
            "Totale detrazioni e imposta netta non calcolabili dagli importi indicati: "
            "i dati non vengono memorizzati";
        return out;
    }
    const std::string t = store::shortestDecimal(total), n = store::shortestDecimal(net);
    // 1234567890.12 has 13 characters and is refused.
    if (t.size() > kTotalWidth || n.size() > kTotalWidth) {
        out.refusal = "Totale detrazioni (" + t + ") o imposta netta (" + n +
                      ") oltre i 12 caratteri della casella: i dati non vengono memorizzati";
        return out;
    }
    out.total = store::pad(t, kTotalWidth);
    out.net = store::pad(n, kTotalWidth);
    return out;
}

}  // namespace taxdata
