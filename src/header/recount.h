#pragma once
// The number of certifications in record 1 (fields 14 and 15), counted from
// the payee files of the current archive set.
namespace header {

// Counts the active employees and self-employed payees that carry a non-zero
// sum of the amounts a certificate reports, within the record limits of the
// counters record and for the kinds the set has, and writes the two counts
// into record 1 as read just before writing; no other field changes. Nothing
// is written when no set is chosen or a read fails (the store has told it), so
// a count is never stored from a file that could not be read in full. True
// when record 1 was written. Closing page 1 is left to its window.
bool recountCertificates();

}  // namespace header
