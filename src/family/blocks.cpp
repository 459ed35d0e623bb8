/*
 * Builds the heading line of an employee record from the shared field table's entries.
 */
#include "family/blocks.h"

#include "store/state.h"
#include "store/text.h"

namespace family {

std::string employeeHeader() {
    const store::FieldTable& t = store::shared().fieldTable;
    return store::trim(t[2]) + " " + store::trimRight(t[3]) + "-" + store::trimRight(t[1]);
}

}  // namespace family
