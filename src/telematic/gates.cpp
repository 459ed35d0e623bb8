#include "telematic/gates.h"

namespace telematic {

std::span<const GateValue* const> gateValues() {
    static constexpr const GateValue* values[] = {
        &kEmployeeForeignState, &kInpsNumber,     &kInailPat,          &kCollaboratorPay, &kSeveranceGroup1Gate,
        &kSeveranceGroup2Gate,  &kOtherPayerCode, &kModule2Gate,       &kModule3Gate,     &kSpecialPeriod,
        &kPerformanceBonusCode, &kPayeeBirthDate, &kPayeeForeignState, &kOtherSumsCode,   &kExceptionalEvents,
    };
    return values;
}

}  // namespace telematic
