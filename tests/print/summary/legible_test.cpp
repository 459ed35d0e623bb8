// Names, addresses and e-mails that fill their fields stay legible on every
// page of the summary and of the provisional CU, the choice pages included.
#include <gtest/gtest.h>

#include "print/legible.h"
#include "print/summary/summaryfixture.h"

namespace {

using LegiblePrint = summary_fixture::SummarySet;

TEST_F(LegiblePrint, SummaryAndProvisionalCertificates) {
    set({legible::fullEmployee()}, legible::fullFront());
    for (summary::Variant v : {summary::Variant::Summary, summary::Variant::Provisional}) {
        ASSERT_EQ(print("1", "1", "S", v).size(), 9u);
        legible::expectLinesApart(root.native(summary::summaryOutputPath()));
    }
}

}  // namespace
