/*
 * Zero-fills the 150 records, so no request or skill is pending.
 */
#include "movement/unit_side_record.h"

std::array<unit_side_record, 150> unit_side_records{};
