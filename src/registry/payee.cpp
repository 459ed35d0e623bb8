/*
 * Decides by the first character; an empty record is not active.
 */
#include "registry/payee.h"

namespace registry {

bool isActiveRecord(const std::string& record) { return !record.empty() && record[0] == kActiveMark; }

}  // namespace registry
