#include "store/layout.h"

#include <algorithm>

#include "store/text.h"

namespace store {

void cutFields(const std::string& record, std::span<const Field> fields, FieldTable& first, FieldTable& second) {
    for (const Field& f : fields) {
        FieldTable& table = f.table == Table::Second ? second : first;
        std::string& slot = table.at(static_cast<size_t>(f.slot));
        // In place where the record holds the whole field: a scan cuts every
        // record it reads.
        if (f.pos >= 1 && f.width > 0 && record.size() >= static_cast<size_t>(f.pos - 1 + f.width))
            slot.assign(record, static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
        else
            slot = midFit(record, f.pos, f.width);
    }
}

void cutFields(const std::string& record, std::span<const Field> fields, FieldTable& table) {
    cutFields(record, fields, table, table);
}

int layoutEnd(std::span<const Field> fields) {
    int end = 1;
    for (const Field& f : fields) end = std::max(end, f.pos + f.width - 1);
    return end;
}

std::string buildFields(std::span<const Field> fields, const FieldTable& first, const FieldTable& second,
                        int length) {
    const int end = length > 0 ? length : layoutEnd(fields);
    std::string rec(static_cast<size_t>(end), ' ');
    rec[0] = '$';
    for (const Field& f : fields) {
        if (f.pos < 1 || f.pos > end) continue;
        const int w = std::min(f.width, end - f.pos + 1);
        const FieldTable& table = f.table == Table::Second ? second : first;
        rec.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(w),
                    fit(table.at(static_cast<size_t>(f.slot)), w));
    }
    return rec;
}

std::string buildFields(std::span<const Field> fields, const FieldTable& table, int length) {
    return buildFields(fields, table, table, length);
}

}  // namespace store
