/*
 * Collects the gate values into one list and decides a gate by evaluating its table row's
 * condition.
 */
#include "telematic/gates.h"

namespace telematic {

std::span<const GateValue* const> gateValues() {
    // Static storage keeps the returned span valid; a gate added to the header must also be listed
    // here.
    static constexpr const GateValue* values[] = {
        &kEmployeeForeignState, &kInpsNumber,     &kInailPat,          &kCollaboratorPay, &kSeveranceGroup1Gate,
        &kSeveranceGroup2Gate,  &kOtherPayerCode, &kModule2Gate,       &kModule3Gate,     &kSpecialPeriod,
        &kPerformanceBonusCode, &kPayeeBirthDate, &kPayeeForeignState, &kOtherSumsCode,   &kExceptionalEvents,
    };
    return values;
}

bool opens(RecordKit& kit, const GateValue& gate, const Sources& src) {
    // conditionHolds throws on a refused value, so the kit makes the call.
    return kit.opens([&] { return conditionHolds(rowOf(gate), src); });
}

}  // namespace telematic
